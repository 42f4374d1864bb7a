// Error values and results shared by the whole program.
//
// Operations that can fail return Result<T>: either the value or an Error
// whose message reads "context: cause". Context is added where a step fails
// (Wrap) and the cause is carried unchanged, so the message logged at the
// point of handling tells the whole story. Exceptions never cross module
// boundaries; library exceptions become Errors where they arise.
#ifndef FERROLO_BASE_ERROR_H_
#define FERROLO_BASE_ERROR_H_

#include <expected>
#include <string>
#include <system_error>
#include <utility>

namespace ferrolo {

class [[nodiscard]] Error {
 public:
  Error() = default;
  explicit Error(std::string message, std::error_code code = {})
      : message_(std::move(message)), code_(code) {}

  // An error from a failed system call: "<context>: <strerror text>".
  static Error FromErrno(std::string_view context, int err);
  static Error FromCode(std::string_view context, std::error_code code);

  const std::string& message() const { return message_; }
  // The operating-system cause, when there is one; kept through Wrap so that
  // callers can recognise, for example, a file that does not exist.
  std::error_code code() const { return code_; }
  bool IsNotFound() const {
    return code_ == std::errc::no_such_file_or_directory;
  }

  // "<context>: <this message>", keeping the cause's code.
  Error Wrap(std::string_view context) const {
    return Error(std::string(context) + ": " + message_, code_);
  }

 private:
  std::string message_;
  std::error_code code_;
};

template <typename T>
using Result = std::expected<T, Error>;

// Result of an operation that has no value.
using Status = std::expected<void, Error>;

inline std::unexpected<Error> Fail(std::string message) {
  return std::unexpected<Error>(Error(std::move(message)));
}
inline std::unexpected<Error> Fail(Error error) {
  return std::unexpected<Error>(std::move(error));
}

inline Error Error::FromCode(std::string_view context, std::error_code code) {
  std::string message(context);
  if (!message.empty()) message += ": ";
  message += code.message();
  return Error(std::move(message), code);
}

inline Error Error::FromErrno(std::string_view context, int err) {
  return FromCode(context, std::error_code(err, std::generic_category()));
}

}  // namespace ferrolo

#endif  // FERROLO_BASE_ERROR_H_
