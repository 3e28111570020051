#include "script/runner_factory.h"

#include <utility>

namespace brevantor::runner {
namespace {

class FixedPastaBase : public PastaBase {
 public:
  explicit FixedPastaBase(Text pasta) : pasta_(std::move(pasta)) {}
  Text ObterPasta() override { return pasta_; }

 private:
  Text pasta_;
};

// The installation's components with the base folder the runner is given.
class PastaBaseFactory : public ComponentFactoryWrapper {
 public:
  PastaBaseFactory(std::shared_ptr<ComponentFactory> platform, Text pasta)
      : ComponentFactoryWrapper(std::move(platform)), pasta_(std::move(pasta)) {}

  std::shared_ptr<PastaBase> CriarPastaBase() override {
    return std::make_shared<FixedPastaBase>(pasta_);
  }

 private:
  Text pasta_;
};

}  // namespace

std::shared_ptr<ComponentFactory> RunnerComponentFactory(std::optional<Text> pasta_base) {
  auto platform = ComponentesDaInstalacao();
  if (!pasta_base) return platform;
  return std::make_shared<PastaBaseFactory>(std::move(platform), std::move(*pasta_base));
}

}  // namespace brevantor::runner
