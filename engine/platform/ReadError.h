#pragma once
// Why a read was refused where the system has no error code of its own for it.
#include <system_error>
#include <type_traits>

namespace engine {

enum class ReadError {
    // A FIFO, a device, a socket: reading one may block for ever or never end.
    NotARegularFile = 1,
};

const std::error_category& ReadErrorCategory();
inline std::error_code make_error_code(ReadError error) { return {static_cast<int>(error), ReadErrorCategory()}; }

}  // namespace engine

template <>
struct std::is_error_code_enum<engine::ReadError> : std::true_type {};
