// A folder under the system temporary folder, removed with its contents
// when the object goes out of scope.
#ifndef FERROLO_TESTS_SUPPORT_TEMP_DIR_H_
#define FERROLO_TESTS_SUPPORT_TEMP_DIR_H_

#include <filesystem>
#include <string>

namespace ferrolo::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const {
    return (path_ / name).string();
  }

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& content);

}  // namespace ferrolo::testing

#endif  // FERROLO_TESTS_SUPPORT_TEMP_DIR_H_
