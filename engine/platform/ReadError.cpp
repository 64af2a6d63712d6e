#include "engine/platform/ReadError.h"

#include <string>

namespace engine {

namespace {

class ReadErrorCategoryImpl final : public std::error_category {
public:
    const char* name() const noexcept override { return "riposte read"; }
    std::string message(int code) const override {
        switch (static_cast<ReadError>(code)) {
            case ReadError::NotARegularFile: return "it is not a regular file";
        }
        return "the read was refused";
    }
};

}  // namespace

const std::error_category& ReadErrorCategory() {
    // Process-wide on purpose: error codes compare their categories by address.
    static const ReadErrorCategoryImpl category;
    return category;
}

}  // namespace engine
