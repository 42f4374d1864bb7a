// Windows implementation of program launching: CreateProcessW with a quoted
// command line, and an anonymous pipe for captured output.
#include "platform/process.h"

// The inherited-handle list of STARTUPINFOEXW needs Windows 7 or later.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601
#endif  // _WIN32_WINNT
#include <windows.h>

#include "platform/env.h"
#include "platform/win/wide.h"

namespace ferrolo::platform {
namespace {

Error lastError(std::string_view context) {
  return Error::FromCode(context, std::error_code(static_cast<int>(GetLastError()),
                                                  std::system_category()));
}

bool isFile(const std::string& path) {
  const DWORD attrs = GetFileAttributesW(Widen(path).c_str());
  return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

bool isAbsolute(std::string_view dir) {
  return (dir.size() >= 3 && dir[1] == ':' && (dir[2] == '\\' || dir[2] == '/')) ||
         (dir.size() >= 2 && dir[0] == '\\' && dir[1] == '\\');
}

std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    parts.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// `name` as it stands when it has an extension, then with each PATHEXT
// extension appended, the first that is a file.
std::string findExecutable(const std::string& base) {
  const std::size_t dot = base.rfind('.');
  const std::size_t sep = base.find_last_of("\\/");
  const bool has_ext = dot != std::string::npos && (sep == std::string::npos || dot > sep);
  if (has_ext && isFile(base)) return base;
  std::string exts = Getenv("PATHEXT");
  if (exts.empty()) exts = ".com;.exe;.bat;.cmd";
  for (const std::string& ext : split(exts)) {
    if (!ext.empty() && isFile(base + ext)) return base + ext;
  }
  return "";
}

Status exitStatus(HANDLE process) {
  WaitForSingleObject(process, INFINITE);
  DWORD code = 0;
  if (!GetExitCodeProcess(process, &code)) return Fail(lastError("wait"));
  if (code != 0) return Fail("exit status " + std::to_string(code));
  return {};
}

// Handles that children inherit: the null device as standard input and the
// write end of a pipe as standard output and error.
struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  HANDLE null_in = INVALID_HANDLE_VALUE;
  ~Pipe() {
    if (read) CloseHandle(read);
    if (write) CloseHandle(write);
    if (null_in != INVALID_HANDLE_VALUE) CloseHandle(null_in);
  }
};

Status openPipe(Pipe& p) {
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  if (!CreatePipe(&p.read, &p.write, &sa, 0)) return Fail(lastError("pipe"));
  SetHandleInformation(p.read, HANDLE_FLAG_INHERIT, 0);
  p.null_in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          &sa, OPEN_EXISTING, 0, nullptr);
  if (p.null_in == INVALID_HANDLE_VALUE) return Fail(lastError("open NUL"));
  return {};
}

// Starts the child with exactly the pipe's handles inherited, so that
// programs started at the same time by other tasks never hold them open.
Result<HANDLE> spawnWithPipe(const std::string& program,
                             const std::vector<std::string>& args, Pipe& p) {
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> buf(size);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(buf.data());
  if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) {
    return Fail(lastError("start " + program));
  }
  HANDLE inherited[2] = {p.null_in, p.write};
  UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                            sizeof inherited, nullptr, nullptr);
  STARTUPINFOEXW si{};
  si.StartupInfo.cb = sizeof si;
  si.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  si.StartupInfo.hStdInput = p.null_in;
  si.StartupInfo.hStdOutput = p.write;
  si.StartupInfo.hStdError = p.write;
  si.lpAttributeList = list;
  std::wstring cmd = Widen(WindowsCommandLine(program, args));
  PROCESS_INFORMATION pi{};
  // No console window: the output is captured, nobody reads a window.
  const BOOL ok = CreateProcessW(Widen(program).c_str(), cmd.data(), nullptr, nullptr, TRUE,
                                 EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW |
                                     CREATE_UNICODE_ENVIRONMENT,
                                 nullptr, nullptr, &si.StartupInfo, &pi);
  DeleteProcThreadAttributeList(list);
  if (!ok) return Fail(lastError("start " + program));
  CloseHandle(pi.hThread);
  return pi.hProcess;
}

std::string readAll(HANDLE h) {
  std::string out;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) out.append(buf, n);
  return out;
}

}  // namespace

std::string LookPath(std::string_view name) {
  const std::string file(name);
  if (file.find_first_of("\\/:") != std::string::npos) return findExecutable(file);
  for (std::string dir : split(Getenv("PATH"))) {
    // Entries may be quoted, "C:\Program Files\x".
    if (dir.size() >= 2 && dir.front() == '"' && dir.back() == '"') dir = dir.substr(1, dir.size() - 2);
    if (!isAbsolute(dir)) continue;
    const bool sep = dir.back() == '\\' || dir.back() == '/';
    std::string found = findExecutable(dir + (sep ? "" : "\\") + file);
    if (!found.empty()) return found;
  }
  return "";
}

Result<Process> Process::Start(const std::string& program,
                               const std::vector<std::string>& args) {
  std::wstring cmd = Widen(WindowsCommandLine(program, args));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(Widen(program).c_str(), cmd.data(), nullptr, nullptr, FALSE,
                      CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &si, &pi)) {
    return Fail(lastError("start " + program));
  }
  CloseHandle(pi.hThread);
  return Process(reinterpret_cast<std::intptr_t>(pi.hProcess));
}

Process::Process(Process&& other) noexcept : handle_(other.handle_) {
  other.handle_ = -1;
}

Process::~Process() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

Status Process::Wait() {
  HANDLE process = reinterpret_cast<HANDLE>(handle_);
  handle_ = -1;
  Status status = exitStatus(process);
  CloseHandle(process);
  return status;
}

RunOutput Run(const std::string& program, const std::vector<std::string>& args) {
  Pipe p;
  if (Status opened = openPipe(p); !opened) return {"", opened};
  Result<HANDLE> process = spawnWithPipe(program, args, p);
  CloseHandle(p.write);  // the child holds its own copy; EOF comes when it ends
  p.write = nullptr;
  if (!process) return {"", Fail(process.error())};
  RunOutput result{readAll(p.read), {}};
  result.status = exitStatus(*process);
  CloseHandle(*process);
  return result;
}

}  // namespace ferrolo::platform
