#include "platform/shell/folder_shortcut.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include "platform/error.h"
#include "platform/shell/win32/wide_text.h"

namespace platform {
namespace {

// COM for this thread while a link is made; a thread that has it already keeps its own.
class ComForThisThread {
 public:
  ComForThisThread()
      : owned_(SUCCEEDED(
            ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~ComForThisThread() {
    if (owned_) ::CoUninitialize();
  }
  ComForThisThread(const ComForThisThread&) = delete;
  ComForThisThread& operator=(const ComForThisThread&) = delete;

 private:
  bool owned_;
};

template <typename Interface>
class ComPointer {
 public:
  ComPointer() = default;
  ~ComPointer() {
    if (pointer_) pointer_->Release();
  }
  ComPointer(const ComPointer&) = delete;
  ComPointer& operator=(const ComPointer&) = delete;
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }
  void** out() { return reinterpret_cast<void**>(&pointer_); }

 private:
  Interface* pointer_ = nullptr;
};

void check(HRESULT result, std::string_view linkPath) {
  if (SUCCEEDED(result)) return;
  const DWORD code = HRESULT_FACILITY(result) == FACILITY_WIN32 ? HRESULT_CODE(result)
                                                                : static_cast<DWORD>(result);
  throw Error(win32::errorNumberFor(code),
              "创建快捷方式失败 (" + win32::errorCause(code) + "): " + std::string(linkPath));
}

// The link's bytes as the shell saves a .lnk file.
std::string shellLinkBytes(const std::filesystem::path& folder, const std::string& description,
                           std::string_view linkPath) {
  ComForThisThread com;
  ComPointer<IShellLinkW> link;
  check(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                           link.out()),
        linkPath);
  // The shell resolves a link by its plain path; "\\?\" forms are not taken there.
  check(link->SetPath(folder.wstring().c_str()), linkPath);
  check(link->SetDescription(win32::wideOf(description).substr(0, INFOTIPSIZE - 1).c_str()),
        linkPath);
  ComPointer<IPersistStream> persist;
  check(link->QueryInterface(IID_IPersistStream, persist.out()), linkPath);
  ComPointer<IStream> stream;
  check(::CreateStreamOnHGlobal(nullptr, TRUE, reinterpret_cast<IStream**>(stream.out())),
        linkPath);
  check(persist->Save(stream.get(), TRUE), linkPath);
  HGLOBAL memory = nullptr;
  check(::GetHGlobalFromStream(stream.get(), &memory), linkPath);
  STATSTG stat{};
  check(stream->Stat(&stat, STATFLAG_NONAME), linkPath);
  const auto* bytes = static_cast<const char*>(::GlobalLock(memory));
  std::string saved(bytes, static_cast<size_t>(stat.cbSize.QuadPart));
  ::GlobalUnlock(memory);
  return saved;
}

}  // namespace

// The link is made in memory and written as any other file, so it is saved beside its place
// and replaces an earlier one in one step, with FileSystem's errors.
void writeFolderShortcut(const FileSystem& files, std::string_view linkPath,
                         std::string_view folderPath, const std::string&,
                         const std::string& description) {
  const auto folder = files.hostPath(folderPath);
  files.WriteFile(linkPath, shellLinkBytes(folder, description, linkPath));
}

}  // namespace platform
