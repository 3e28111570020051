// A PostgreSQL server that answers the login and then nothing more, as a
// server that hangs, or a path that starts dropping every packet, right
// after a client logged in: a relay between the plug-in and the test server
// passes everything until the server's first "ready for query" and then
// keeps what the server sends. The open ends within its bound, answering
// false as for a server that does not answer, and the same object opens and
// saves once the server answers again.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "esperas.h"
#include "medidas.h"
#include "support/message_capture.h"

namespace brevantor::reliability {
namespace {

using brevantor::testing::CaixasCapturadas;
using db_test::AmbienteOdbc;
// Relays each connection made to its port to the server's port. A
// connection made while `calar` is set falls silent after the server's
// first ReadyForQuery message; the others are relayed whole.
class Retransmissor {
 public:
  explicit Retransmissor(int porta_servidor) : porta_servidor_(porta_servidor) {
    escuta_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(escuta_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
    listen(escuta_, 16);
    socklen_t tamanho = sizeof endereco;
    getsockname(escuta_, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    porta_ = ntohs(endereco.sin_port);
    aceitar_ = std::thread([this] { Aceitar(); });
  }
  ~Retransmissor() {
    fim_ = true;
    shutdown(escuta_, SHUT_RDWR);
    close(escuta_);
    aceitar_.join();
    for (std::thread& t : ligacoes_) t.join();
  }

  int Porta() const { return porta_; }
  std::atomic<bool> calar{false};

  // Cuts the connections that fell silent, so that a client still waiting
  // on one (a connection the plug-in gave up) hears the end of it now.
  void CortarCaladas() {
    std::lock_guard lock(mutex_);
    for (int cliente : caladas_) shutdown(cliente, SHUT_RDWR);
  }

 private:
  void Aceitar() {
    for (;;) {
      const int cliente = accept(escuta_, nullptr, nullptr);
      if (cliente < 0) return;
      ligacoes_.emplace_back([this, cliente] { Retransmitir(cliente, calar.load()); });
    }
  }

  void Retransmitir(int cliente, bool calar_depois_do_login) {
    const int servidor = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = htons(static_cast<uint16_t>(porta_servidor_));
    if (connect(servidor, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0) {
      close(cliente);
      close(servidor);
      return;
    }
    std::vector<unsigned char> vindo;  // the server's bytes not yet framed
    bool calado = false;
    while (!fim_) {
      pollfd fds[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
      if (poll(fds, 2, 100) <= 0) continue;
      unsigned char bloco[65536];
      if (fds[0].revents & (POLLIN | POLLHUP)) {
        const ssize_t n = read(cliente, bloco, sizeof bloco);
        if (n <= 0) break;
        if (write(servidor, bloco, static_cast<size_t>(n)) != n) break;
      }
      if (fds[1].revents & (POLLIN | POLLHUP)) {
        const ssize_t n = read(servidor, bloco, sizeof bloco);
        if (n <= 0) break;
        if (calado) continue;
        size_t passar = static_cast<size_t>(n);
        if (calar_depois_do_login) {
          // Messages are a type byte and a 4-byte length that counts itself.
          vindo.insert(vindo.end(), bloco, bloco + n);
          size_t inicio = 0;
          size_t ate_pronto = 0;
          while (vindo.size() - inicio >= 5) {
            uint32_t comprimento;
            std::memcpy(&comprimento, &vindo[inicio + 1], 4);
            comprimento = ntohl(comprimento);
            if (vindo.size() - inicio < 1 + comprimento) break;
            const bool pronto = vindo[inicio] == 'Z';
            inicio += 1 + comprimento;
            if (pronto) {
              ate_pronto = inicio;
              break;
            }
          }
          if (ate_pronto > 0) {
            // What came after the first ReadyForQuery is kept back.
            passar = static_cast<size_t>(n) - (vindo.size() - ate_pronto);
            calado = true;
            std::lock_guard lock(mutex_);
            caladas_.push_back(cliente);
          } else {
            vindo.erase(vindo.begin(), vindo.begin() + static_cast<std::ptrdiff_t>(inicio));
          }
        }
        if (passar > 0 && write(cliente, bloco, passar) != static_cast<ssize_t>(passar)) break;
      }
    }
    {
      std::lock_guard lock(mutex_);
      caladas_.erase(std::remove(caladas_.begin(), caladas_.end(), cliente), caladas_.end());
    }
    close(cliente);
    close(servidor);
  }

  int porta_servidor_;
  int escuta_ = -1;
  int porta_ = 0;
  std::atomic<bool> fim_{false};
  std::thread aceitar_;
  std::vector<std::thread> ligacoes_;
  std::mutex mutex_;
  std::vector<int> caladas_;  // the clients of the connections fallen silent
};

TEST(PostgresqlServidorCalado, OpenEndsWithinTheBoundWhenTheServerFallsSilentAfterTheLogin) {
  AmbienteOdbc& ambiente = AmbienteOdbc::Instancia();
  const db_test::ServidorPg* pg = ambiente.Postgresql();
  ASSERT_NE(pg, nullptr);
  BaseDados db(Motor::kPostgresql);
  Fatura(db);
  NotaDeCredito(db, 100);
  db.Fechar();

  Retransmissor retransmissor(std::stoi(pg->port));
  {
    std::ofstream ini(ambiente.Pasta() / "odbc.ini", std::ios::app);
    ini << "[BrevantorPgCalado]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort="
        << retransmissor.Porta() << "\nSSLmode=disable\nDatabase=" << ToUtf8(pg->database)
        << "\n\n";
  }
  test_support::TempFolder pasta;
  Ligacao ligacao = LigacaoDe(db, LoginPorOmissao(Motor::kPostgresql));
  ligacao.servidor = "BrevantorPgCalado";
  EscreverConfiguracao(pasta, "EMP", Configuracao(ligacao));
  auto factory = std::make_shared<FactoryReal>(FromUtf8(pasta.Path().string()));
  factory->definicoes = kEsperasCurtas;
  CaixasCapturadas capturadas;

  retransmissor.calar = true;
  Solucao solucao(factory);
  auto inicio = Relogio::now();
  EXPECT_EQ(solucao.ConnectionOpen(u"EMP", u"ana"), kVariantFalse);
  EXPECT_LT(Relogio::now() - inicio, kEsperaMaxima);
  EXPECT_TRUE(capturadas.caixas.empty());

  retransmissor.calar = false;
  retransmissor.CortarCaladas();
  EXPECT_EQ(solucao.ConnectionOpen(u"EMP", u"ana"), kVariantTrue);
  GravarNota(solucao, 100);
  for (const auto& caixa : capturadas.caixas) ADD_FAILURE() << caixa.texto;
  EXPECT_EQ(Ler(db, u"NC", u"1", 100, 2023).reference.text, kReferenciaNota);
}

}  // namespace
}  // namespace brevantor::reliability
