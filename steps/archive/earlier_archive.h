#pragma once
// An archive left by an earlier run of step 7 is set aside while the methods run, and put
// back when none of them makes a new one: a failure (a full disk) must not lose it.

#include <string>

namespace workbench {
class Workbench;
}

namespace packaging {

class 旧压缩包 {
 public:
  // Moves an earlier archive at `archivePath` aside; one that cannot be moved (another
  // program holds it) stays where it is, for the methods to meet as before.
  旧压缩包(workbench::Workbench& run, std::string archivePath);
  ~旧压缩包();
  旧压缩包(const 旧压缩包&) = delete;
  旧压缩包& operator=(const 旧压缩包&) = delete;

  // A new result stands: the earlier archive is deleted.
  void 放弃();

 private:
  workbench::Workbench& run_;
  std::string archivePath_;
  std::string asidePath_;  // empty when nothing was set aside
};

}  // namespace packaging
