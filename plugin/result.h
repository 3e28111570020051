// The public Result class and its enumeration, offered to the library's
// clients; no operation of the plug-in uses them.
#pragma once

#include <cstdint>

#include "platform/variant.h"

namespace brevantor {

enum EnumResult : int32_t { Sucesso = 0, Erro = 1, Aviso = 2 };

class Result {
 public:
  void put_Mensagem(const Text& sMensagem) { mensagem_ = sMensagem; }
  Text get_Mensagem() const { return mensagem_; }
  // Stored without a range check.
  void put_Tipo(int32_t eTipo) { tipo_ = eTipo; }
  int32_t get_Tipo() const { return tipo_; }
  void put_ErroNum(int32_t lErroNum) { erro_num_ = lErroNum; }
  int32_t get_ErroNum() const { return erro_num_; }

 private:
  Text mensagem_;
  int32_t tipo_ = Sucesso;
  int32_t erro_num_ = 0;
};

}  // namespace brevantor
