#include "com_solucao.h"

namespace brevantor::com {

ComSolucao::ComSolucao() : DualObject<_Solucao>(IID__Solucao), core_(std::make_unique<Solucao>()) {}

}  // namespace brevantor::com
