// FreeTDS, the SQL Server driver of the Linux build, against a port that the
// test listens on. There is no SQL Server here, but the driver's login
// record (TDS 5.0, which carries the password in clear) shows the value that
// reached the driver, and a port that nobody called shows that nothing was
// tried.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <string>

#include "dal/odbc/odbc_connect.h"
#include "dal/odbc/odbc_dal_ligacao.h"
#include "db_environment.h"

namespace brevantor::db_test {
namespace {

// A port on 127.0.0.1 that takes calls and reads what the caller sends.
class Escuta {
 public:
  Escuta() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&endereco), tamanho) != 0 || listen(fd_, 4) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0) {
      ADD_FAILURE() << "no port to listen on";
    }
    porta_ = ntohs(endereco.sin_port);
  }
  ~Escuta() { close(fd_); }
  Escuta(const Escuta&) = delete;
  Escuta& operator=(const Escuta&) = delete;

  int Porta() const { return porta_; }
  bool AlguemLigou() const {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
  }
  // Takes one call within 20 s and reads what comes until the caller
  // pauses for a second, then hangs up.
  std::string Receber() const {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 20000) <= 0) return {};
    const int chamada = accept(fd_, nullptr, nullptr);
    std::string recebido;
    pollfd c{chamada, POLLIN, 0};
    char bloco[4096];
    while (recebido.size() < 65536 && poll(&c, 1, 1000) > 0) {
      ssize_t n = read(chamada, bloco, sizeof bloco);
      if (n <= 0) break;
      recebido.append(bloco, static_cast<size_t>(n));
    }
    close(chamada);
    return recebido;
  }

 private:
  int fd_;
  int porta_ = 0;
};

class FreeTdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AmbienteOdbc::Instancia();
    setenv("TDSPORT", std::to_string(escuta.Porta()).c_str(), 1);
    setenv("TDSVER", "5.0", 1);
  }
  void TearDown() override {
    unsetenv("TDSPORT");
    unsetenv("TDSVER");
  }

  Escuta escuta;
  std::shared_ptr<DalLigacao> oDal = CriarDalLigacaoOdbc();
};

TEST_F(FreeTdsTest, PasswordInBracesReachesTheDriverWhole) {
  const std::string password = "pa;ss{w=o'\"x";
  auto recebido = std::async(std::launch::async, [this] { return escuta.Receber(); });
  EXPECT_FALSE(oDal->AbrirLigacao(
      StringLigacao(u"127.0.0.1", u"EMP", u"sa", EntreAspas(FromUtf8(password)))));
  const std::string login = recebido.get();
  ASSERT_FALSE(login.empty()) << "the driver did not call";
  // The login record's user field (30 bytes and its length), then the
  // password field: the password whole, its braces taken off.
  const std::string campos = "sa" + std::string(28, '\0') + '\x02' + password + '\0';
  EXPECT_NE(login.find(campos), std::string::npos);
}

// A "}" inside a braced PWD reaches FreeTDS doubled, and no other keyword
// is known to take braces: such values never leave the component.
TEST_F(FreeTdsTest, ValuesItCannotTakeAreRefusedBeforeAnyAttempt) {
  const Text casos[][4] = {{u"127.0.0.1", u"EMP", u"sa", u"\"a;b}\""},
                           {u"\"127.0.0.1;PORT=1\"", u"EMP", u"sa", u"pw"},
                           {u"127.0.0.1", u"\"EMP;x=y\"", u"sa", u"pw"},
                           {u"127.0.0.1", u"EMP", u"\"s;a\"", u"pw"}};
  for (const auto& c : casos) {
    try {
      oDal->AbrirLigacao(StringLigacao(c[0], c[1], c[2], c[3]));
      ADD_FAILURE() << ToUtf8(c[0] + c[1] + c[2] + c[3]);
    } catch (const Failure& f) {
      EXPECT_EQ(f.Number(), odbc::kValueRefused);
    }
    EXPECT_FALSE(escuta.AlguemLigou());
  }
}

}  // namespace
}  // namespace brevantor::db_test
