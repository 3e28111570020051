// Load: many saves and many open/validate/close cycles on one plug-in
// object, and two companies saving interleaved on two threads and on one.
// Memory and descriptors stay flat (the leak checker of the sanitizer build
// looks at the end of each test); each company writes only its own database.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "medidas.h"
#include "support/message_capture.h"

#if defined(__SANITIZE_ADDRESS__)
// A small quarantine, so that the resident size shows live memory rather
// than freed blocks held back to catch their reuse.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
#endif

namespace brevantor::reliability {
namespace {

using brevantor::testing::CaixasCapturadas;

// BREVANTOR_CARGA changes the number of iterations (the default is the one
// the suite runs).
int Iteracoes(int por_omissao) {
  const char* valor = std::getenv("BREVANTOR_CARGA");
  return valor != nullptr ? std::atoi(valor) : por_omissao;
}

struct Medida {
  size_t descritores;
  size_t paginas;
  size_t bytes;
};

Medida Medir() { return {DescritoresAbertos(), PaginasResidentes(), BytesAlocados()}; }

// Flat: the same descriptors, live heap within 2 MB, resident size within
// 32 MB between the first measure and the last.
void EsperarPlano(const std::string& o_que, int primeira, const Medida& a, int ultima,
                  const Medida& b) {
  const long pagina = 4096;
  std::cout << o_que << ": at " << primeira << " fds=" << a.descritores
            << " rss=" << a.paginas * pagina / 1024 << "KiB heap=" << a.bytes / 1024 << "KiB; at "
            << ultima << " fds=" << b.descritores << " rss=" << b.paginas * pagina / 1024
            << "KiB heap=" << b.bytes / 1024 << "KiB" << std::endl;
  EXPECT_LE(b.descritores, a.descritores + 1);
  EXPECT_LE(b.bytes, a.bytes + 2 * 1024 * 1024);
  EXPECT_LE(b.paginas * pagina, a.paginas * pagina + 32 * 1024 * 1024);
}

// Over many open/close cycles, growth per cycle: live heap within 256 bytes
// and, without the sanitizers, resident size within 1 KiB, beyond a fixed
// allowance. The live heap of a build without the sanitizers wanders by a
// few hundred KiB as the driver manager's and the drivers' caches fill and
// empty (seen from 264 to 912 KiB, not growing with the cycles: 764 KiB
// after 6,000), hence 512 KiB; 2,000 cycles still make a leak of 1 KiB a
// cycle fail.
void EsperarPorCiclo(int primeira, const Medida& a, int ultima, const Medida& b) {
  const double ciclos = ultima - primeira;
  const double heap = (static_cast<double>(b.bytes) - static_cast<double>(a.bytes)) / ciclos;
  const double rss =
      (static_cast<double>(b.paginas) - static_cast<double>(a.paginas)) * 4096 / ciclos;
  std::cout << "per cycle: heap " << heap << " B, rss " << rss << " B" << std::endl;
  EXPECT_LE(b.bytes, a.bytes + 512 * 1024 + 256 * static_cast<size_t>(ciclos));
  if (!ComSanitizador()) {
    EXPECT_LE(b.paginas * 4096,
              a.paginas * 4096 + 1024 * 1024 + 1024 * static_cast<size_t>(ciclos));
  }
}

class Carga : public ::testing::TestWithParam<Motor> {
 protected:
  std::unique_ptr<Solucao> Abrir(const std::string& empresa, const BaseDados& base) {
    EscreverConfiguracao(pasta, empresa, Configuracao(base, LoginPorOmissao(base.motor())));
    auto solucao =
        std::make_unique<Solucao>(std::make_shared<FactoryReal>(FromUtf8(pasta.Path().string())));
    EXPECT_EQ(solucao->ConnectionOpen(FromUtf8(empresa), u"ana"), kVariantTrue);
    return solucao;
  }

  // Both databases hold NC-1-100 and NC-1-200; the company UM saves 100 and
  // DOIS saves 200.
  void DuasEmpresas(const BaseDados& um, const BaseDados& dois) {
    for (const BaseDados* base : {&um, &dois}) {
      Fatura(*base);
      NotaDeCredito(*base, 100);
      NotaDeCredito(*base, 200);
    }
  }
  void CadaUmNaSua(const BaseDados& um, const BaseDados& dois) {
    EXPECT_EQ(Ler(um, u"NC", u"1", 100, 2023).reference.text, kReferenciaNota);
    EXPECT_EQ(Ler(um, u"NC", u"1", 200, 2023).reference.text, u"antiga");
    EXPECT_EQ(Ler(dois, u"NC", u"1", 200, 2023).reference.text, kReferenciaNota);
    EXPECT_EQ(Ler(dois, u"NC", u"1", 100, 2023).reference.text, u"antiga");
  }

  BaseDados db{GetParam()};
  test_support::TempFolder pasta;
  CaixasCapturadas capturadas;
};

TEST_P(Carga, TenThousandSavesOnOneObject) {
  const int total = Iteracoes(10000);
  const int primeira = total / 10;
  Fatura(db);
  NotaDeCredito(db, 100);
  auto solucao = Abrir("EMP", db);
  Medida a{};
  for (int i = 1; i <= total; ++i) {
    // A new document object each time: the test's object keeps a record of
    // every read.
    GravarNota(*solucao, 100);
    if (i == primeira) a = Medir();
  }
  EsperarPlano("saves " + db_test::NomeMotor(GetParam()), primeira, a, total, Medir());
  EXPECT_TRUE(capturadas.caixas.empty());
  EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, kReferenciaNota);
}

// Each cycle: open, validate the same company (nothing happens), validate
// another (close and open it), close. The plug-in's is the only connection
// in the process, so that the driver manager loads and unloads the driver at
// every open (another connection would keep it loaded and hide what that
// costs).
TEST_P(Carga, OpenValidateCloseCycles) {
  // Under the sanitizers a cycle costs about 22 ms on SQLite and 140 ms on
  // PostgreSQL (two logins, the driver loaded twice): fewer here, 20,000 in
  // the release run of docs/reliability.md.
  const int total = Iteracoes(GetParam() == Motor::kSqlite ? 2000 : 250);
  const int primeira = total / 10;
  BaseDados outra(GetParam());
  auto solucao = Abrir("UM", db);
  EscreverConfiguracao(pasta, "DOIS", Configuracao(outra, LoginPorOmissao(GetParam())));
  db.Fechar();
  outra.Fechar();
  ASSERT_EQ(solucao->ConnectionClose(), kVariantTrue);
  Medida a{};
  for (int i = 1; i <= total; ++i) {
    ASSERT_EQ(solucao->ConnectionOpen(u"UM", u"ana"), kVariantTrue);
    ASSERT_EQ(solucao->ConnectionValidate(u"UM", u"ana"), kVariantTrue);
    ASSERT_EQ(solucao->ConnectionValidate(u"DOIS", u"ana"), kVariantTrue);
    ASSERT_EQ(solucao->ConnectionClose(), kVariantTrue);
    if (i == primeira) a = Medir();
  }
  const Medida b = Medir();
  EsperarPlano("cycles " + db_test::NomeMotor(GetParam()), primeira, a, total, b);
  EsperarPorCiclo(primeira, a, total, b);
  EXPECT_TRUE(capturadas.caixas.empty());
}

TEST_P(Carga, TwoCompaniesOnTwoThreads) {
  const int total = Iteracoes(10000) / 10;
  BaseDados outra(GetParam());
  DuasEmpresas(db, outra);
  auto um = Abrir("UM", db);
  auto dois = Abrir("DOIS", outra);
  // Each object lives on the thread that opens it, as the host's apartments do.
  auto trabalhar = [&](const std::string& empresa, int32_t numero, size_t& caixas) {
    CaixasCapturadas minhas;
    auto solucao = Abrir(empresa, empresa == "UM" ? db : outra);
    for (int i = 0; i < total; ++i) GravarNota(*solucao, numero);
    caixas = minhas.caixas.size();
  };
  um.reset();
  dois.reset();
  size_t caixas_um = 0, caixas_dois = 0;
  std::thread primeira(trabalhar, "UM", 100, std::ref(caixas_um));
  std::thread segunda(trabalhar, "DOIS", 200, std::ref(caixas_dois));
  primeira.join();
  segunda.join();
  EXPECT_EQ(caixas_um, 0u);
  EXPECT_EQ(caixas_dois, 0u);
  CadaUmNaSua(db, outra);
}

TEST_P(Carga, TwoCompaniesOnOneThread) {
  const int total = Iteracoes(10000) / 10;
  BaseDados outra(GetParam());
  DuasEmpresas(db, outra);
  auto um = Abrir("UM", db);
  auto dois = Abrir("DOIS", outra);
  for (int i = 0; i < total; ++i) {
    GravarNota(*um, 100);
    GravarNota(*dois, 200);
  }
  EXPECT_TRUE(capturadas.caixas.empty());
  CadaUmNaSua(db, outra);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, Carga, ::testing::Values(Motor::kSqlite));
INSTANTIATE_TEST_SUITE_P(Postgresql, Carga, ::testing::Values(Motor::kPostgresql));

}  // namespace
}  // namespace brevantor::reliability
