// The real message boxes of the process, found, read and closed by a watcher
// thread. MessageBoxW returns only once the watcher has noted its box, so
// the box is in the list when the plug-in's call returns.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "support/message_capture.h"

namespace brevantor::testing {

// The boxes seen so far, brought up to date on every use.
class CaixasVistas {
 public:
  explicit CaixasVistas(std::function<std::vector<Caixa>()> novas) : novas_(std::move(novas)) {}

  bool empty() { return Atuais().empty(); }
  size_t size() { return Atuais().size(); }
  const Caixa& operator[](size_t i) { return Atuais()[i]; }
  void clear() { Atuais().clear(); }
  std::vector<Caixa>::const_iterator begin() { return Atuais().cbegin(); }
  std::vector<Caixa>::const_iterator end() { return Atuais().cend(); }

 private:
  std::vector<Caixa>& Atuais() {
    for (Caixa& caixa : novas_()) vistas_.push_back(std::move(caixa));
    return vistas_;
  }

  std::function<std::vector<Caixa>()> novas_;
  std::vector<Caixa> vistas_;
};

class CaixasCapturadas {
 public:
  CaixasCapturadas();
  ~CaixasCapturadas();
  CaixasCapturadas(const CaixasCapturadas&) = delete;
  CaixasCapturadas& operator=(const CaixasCapturadas&) = delete;

  CaixasVistas caixas;

 private:
  class Vigia;
  std::unique_ptr<Vigia> vigia_;
};

}  // namespace brevantor::testing
