// Configuration files that are not what they should be: unreadable, a folder,
// binary garbage, lines of 1 MB and of 10 MB, a file rewritten while it is
// read. The open never crashes, shows nothing of its own, and every field is
// empty or a value the file really held.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "plugin/solucao.h"
#include "support/message_capture.h"
#include "support/recording_components.h"
#include "support/temp_folder.h"

namespace brevantor::reliability {
namespace {

using brevantor::testing::CaixasCapturadas;
using brevantor::testing::FactoryGravadora;

constexpr char kFicheiro[] = "[Retificativos]\r\nDocumentos=NC,1;\r\nDocumentosPesquisa=FA,1;\r\n";

class ConfiguracaoHostil : public ::testing::Test {
 protected:
  ConfiguracaoHostil() {
    factory->pasta_base = FromUtf8(pasta.Path().string());
    factory->pasta_existe = true;
    std::filesystem::create_directories(pasta.PathOf("dorvane"));
  }
  std::string Ficheiro() const { return pasta.PathOf("dorvane/KAVEN.EMP"); }

  // Opens a plug-in object on the file as it is now; the open itself succeeds
  // (the connection settings and the database are the recording ones).
  const Solucao::Estado& Abrir() {
    solucao = std::make_unique<Solucao>(factory);
    EXPECT_EQ(solucao->ConnectionOpen(u"EMP", u"u"), kVariantTrue);
    EXPECT_TRUE(capturadas.caixas.empty());
    return solucao->EstadoAtual();
  }

  test_support::TempFolder pasta;
  std::shared_ptr<FactoryGravadora> factory = std::make_shared<FactoryGravadora>();
  std::unique_ptr<Solucao> solucao;
  CaixasCapturadas capturadas;
};

// Sets the effective user of the process while it lives.
class UtilizadorEfetivo {
 public:
  explicit UtilizadorEfetivo(uid_t uid) : anterior_(geteuid()) { ok_ = seteuid(uid) == 0; }
  ~UtilizadorEfetivo() {
    if (ok_) (void)seteuid(anterior_);
  }
  bool ok() const { return ok_; }

 private:
  uid_t anterior_;
  bool ok_ = false;
};

// A file without any read permission: the superuser reads it all the same
// (as the system lets it), anybody else reads it as a missing file.
TEST_F(ConfiguracaoHostil, FileWithoutReadPermission) {
  pasta.Write("dorvane/KAVEN.EMP", kFicheiro);
  std::filesystem::permissions(Ficheiro(), std::filesystem::perms::none);
  EXPECT_EQ(Abrir().msDocumentos, geteuid() == 0 ? u"NC,1;" : u"");
  if (geteuid() != 0) return;
  std::filesystem::permissions(
      pasta.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
  std::filesystem::permissions(pasta.PathOf("dorvane"), std::filesystem::perms::owner_all |
                                                            std::filesystem::perms::others_exec);
  Text documentos, pesquisa;
  {
    UtilizadorEfetivo ninguem(65534);
    ASSERT_TRUE(ninguem.ok());
    const Solucao::Estado& estado = Abrir();
    documentos = estado.msDocumentos;
    pesquisa = estado.msDocumentosPesquisa;
  }
  EXPECT_EQ(documentos, u"");
  EXPECT_EQ(pesquisa, u"");
}

TEST_F(ConfiguracaoHostil, FolderInPlaceOfTheFile) {
  std::filesystem::create_directories(Ficheiro());
  const Solucao::Estado& estado = Abrir();
  EXPECT_EQ(estado.msDocumentos, u"");
  EXPECT_EQ(estado.msFicheiroConfig, FromUtf8(Ficheiro()));
}

// Random bytes, NULs and line ends among them, before a real section.
TEST_F(ConfiguracaoHostil, BinaryGarbage) {
  std::mt19937 aleatorio(20240601);
  for (int volta = 0; volta < 20; ++volta) {
    std::string lixo(65536, '\0');
    for (char& c : lixo) c = static_cast<char>(aleatorio() & 0xFF);
    pasta.Write("dorvane/KAVEN.EMP", lixo);
    const Solucao::Estado& so_lixo = Abrir();
    for (const Text* campo : {&so_lixo.msDocumentos, &so_lixo.msDocumentosPesquisa,
                              &so_lixo.msApiLogin, &so_lixo.msBD1}) {
      EXPECT_LE(campo->size(), 254u);
    }
    pasta.Write("dorvane/KAVEN.EMP", lixo + "\r\n" + kFicheiro);
    EXPECT_EQ(Abrir().msDocumentos, u"NC,1;") << "round " << volta;
  }
}

// Lines of 1 MB fit in the 4 MiB that the profile functions read; a file
// with lines of 10 MB is beyond it and reads as a missing file.
TEST_F(ConfiguracaoHostil, LongLines) {
  for (const size_t comprimento : {size_t{1024 * 1024}, size_t{10 * 1024 * 1024}}) {
    SCOPED_TRACE(comprimento);
    const std::string enorme(comprimento, 'x');
    pasta.Write("dorvane/KAVEN.EMP", enorme + "\r\n[Retificativos]\r\nDocumentos=" + enorme +
                                         "\r\nDocumentosPesquisa=FA,1;\r\n");
    const bool lido = comprimento < 2 * 1024 * 1024;
    const Solucao::Estado& estado = Abrir();
    EXPECT_EQ(estado.msDocumentos, lido ? Text(254, u'x') : Text());
    EXPECT_EQ(estado.msDocumentosPesquisa, lido ? Text(u"FA,1;") : Text());
  }
}

// One thread rewrites the file over and over while the plug-in opens again
// and again. Replaced by a rename, the file is always either the old or the
// new one; rewritten in place, an open may also see it empty for a moment.
// The writer starts each new rewrite as an open begins, so that the two
// overlap even on a single busy core.
TEST_F(ConfiguracaoHostil, FileRewrittenWhileItIsRead) {
  const std::string antigo = "[Retificativos]\r\nDocumentos=NC,1;\r\nDocumentosPesquisa=FA,1;\r\n";
  const std::string novo = "[Retificativos]\r\nDocumentos=ND,2;\r\nDocumentosPesquisa=FB,2;\r\n";
  for (const bool no_lugar : {false, true}) {
    SCOPED_TRACE(no_lugar ? "rewritten in place" : "replaced by a rename");
    pasta.Write("dorvane/KAVEN.EMP", antigo);
    std::atomic<bool> parar{false};
    std::atomic<int> aberturas{0};
    std::thread escritor([&] {
      const std::string temporario = Ficheiro() + ".novo";
      for (int i = 0; !parar; ++i) {
        const std::string& conteudo = i % 2 == 0 ? novo : antigo;
        if (no_lugar) {
          std::ofstream(Ficheiro(), std::ios::binary | std::ios::trunc) << conteudo;
        } else {
          std::ofstream(temporario, std::ios::binary | std::ios::trunc) << conteudo;
          std::filesystem::rename(temporario, Ficheiro());
        }
        const int vista = aberturas;
        while (aberturas == vista && !parar) std::this_thread::yield();
      }
    });
    int vistos_novos = 0;
    for (int i = 0; i < 300 || (vistos_novos == 0 && i < 100000); ++i) {
      ++aberturas;
      const Solucao::Estado& estado = Abrir();
      const Text d = estado.msDocumentos;
      const Text p = estado.msDocumentosPesquisa;
      if (no_lugar) {
        EXPECT_TRUE(d == u"NC,1;" || d == u"ND,2;" || d.empty()) << ToUtf8(d);
        EXPECT_TRUE(p == u"FA,1;" || p == u"FB,2;" || p.empty()) << ToUtf8(p);
      } else {
        EXPECT_TRUE(d == u"NC,1;" || d == u"ND,2;") << ToUtf8(d);
        EXPECT_TRUE(p == u"FA,1;" || p == u"FB,2;") << ToUtf8(p);
      }
      vistos_novos += d == u"ND,2;";
    }
    parar = true;
    escritor.join();
    EXPECT_GT(vistos_novos, 0);
  }
}

}  // namespace
}  // namespace brevantor::reliability
