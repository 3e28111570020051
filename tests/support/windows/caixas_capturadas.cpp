// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include "support/windows/caixas_capturadas.h"

#include <utility>

#include "box_watcher.h"

namespace brevantor::testing {

class CaixasCapturadas::Vigia {
 public:
  std::vector<Caixa> Novas() {
    std::vector<Caixa> novas;
    for (const runner::SeenBox& box : watcher_.Take()) {
      novas.push_back({ToUtf8(box.title), ToUtf8(box.text), box.style});
    }
    return novas;
  }

 private:
  runner::BoxWatcher watcher_;
};

CaixasCapturadas::CaixasCapturadas()
    : caixas([this] { return vigia_->Novas(); }), vigia_(std::make_unique<Vigia>()) {}

CaixasCapturadas::~CaixasCapturadas() = default;

}  // namespace brevantor::testing
