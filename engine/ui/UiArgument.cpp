/*
 * Puts an argument kind into words, article included, for messages such as "it takes a number, not
 * a text".
 */
#include "engine/ui/UiArgument.h"

namespace engine {

const char* UiArgumentKindName(UiArgumentKind kind) {
    switch (kind) {
        case UiArgumentKind::None: return "nothing";
        case UiArgumentKind::Text: return "a text";
        case UiArgumentKind::Number: return "a number";
        case UiArgumentKind::Object: return "an object";
    }
    return "unknown";
}

}  // namespace engine
