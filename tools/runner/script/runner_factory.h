// The components of the host-script runner and of brevantor-tool: the
// platform's own, except for the base folder when they are told which one
// to name.
#pragma once

#include <memory>
#include <optional>

#include "platform/components.h"
#include "plugin/componentes_instalacao.h"

namespace brevantor::runner {

std::shared_ptr<ComponentFactory> RunnerComponentFactory(std::optional<Text> pasta_base);

}  // namespace brevantor::runner
