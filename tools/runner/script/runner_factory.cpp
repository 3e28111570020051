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

class PastaBaseFactory : public ComponentFactory {
 public:
  PastaBaseFactory(std::shared_ptr<ComponentFactory> platform, Text pasta)
      : platform_(std::move(platform)), pasta_(std::move(pasta)) {}

  std::shared_ptr<PastaBase> CriarPastaBase() override {
    return std::make_shared<FixedPastaBase>(pasta_);
  }
  std::shared_ptr<SistemaFicheiros> CriarSistemaFicheiros() override {
    return platform_->CriarSistemaFicheiros();
  }
  std::shared_ptr<ConfigLigacao> CriarConfigLigacao() override {
    return platform_->CriarConfigLigacao();
  }
  std::shared_ptr<DalLigacao> CriarDalLigacao() override { return platform_->CriarDalLigacao(); }

 private:
  std::shared_ptr<ComponentFactory> platform_;
  Text pasta_;
};

}  // namespace

std::shared_ptr<ComponentFactory> RunnerComponentFactory(std::optional<Text> pasta_base) {
  auto platform = PlatformComponentFactory();
  if (!pasta_base) return platform;
  return std::make_shared<PastaBaseFactory>(std::move(platform), std::move(*pasta_base));
}

}  // namespace brevantor::runner
