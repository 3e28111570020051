// What the header update makes of the number of rows the component says it
// changed.
#include <gtest/gtest.h>

#include "dal/comandos/dal_comandos.h"

namespace brevantor::testing {
namespace {

class DalQueConta : public DalLigacao {
 public:
  explicit DalQueConta(int64_t linhas) : linhas_(linhas) {}
  void FecharLigacao() override {}
  int64_t ExecutarComando(const Text&, const Text&, const std::vector<Variant>&) override {
    return linhas_;
  }
  void ExecutarConsulta(const Text&, const Text&, const std::vector<Variant>&,
                        std::shared_ptr<Recordset>&, int32_t, int32_t) override {}
  bool AbrirLigacao(const Text&) override { return true; }

 private:
  int64_t linhas_;
};

TEST(ComandosContagemTest, OnlyNoRowChangedIsAFailure) {
  struct Caso {
    int64_t linhas;
    bool falha;
  } casos[] = {{1, false}, {-1, false}, {0, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linhas);
    DalComandos::ConnectionSet(std::make_shared<DalQueConta>(c.linhas));
    try {
      DalComandos::HlpDb_DocGcCabReferenceSet(u"NC", 1, u"1", 2023, u"*", u"motivo");
      EXPECT_FALSE(c.falha);
    } catch (const Failure& falha) {
      EXPECT_TRUE(c.falha);
      EXPECT_EQ(falha.Source(), u"Comandos::HlpDb_DocGcCabReferenceSet");
    }
  }
  DalComandos::ConnectionSet(nullptr);
}

}  // namespace
}  // namespace brevantor::testing
