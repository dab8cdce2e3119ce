#include "registers/forms.h"

#include <memory>

#include "platform/ui/form_registry.h"
#include "registers/abreviaturas.h"
#include "registers/aumentos.h"
#include "registers/cadastro/cadastro.h"
#include "registers/cadastro1/cadastro1.h"
#include "registers/cadob.h"
#include "registers/cadserv/cadserv.h"
#include "registers/cobertura.h"
#include "registers/extras.h"
#include "registers/fontes.h"
#include "registers/fornec/fornec.h"
#include "registers/lernfe/lernfe.h"
#include "registers/lista.h"
#include "registers/lista1.h"
#include "registers/materiais/materiais.h"
#include "registers/municipios.h"
#include "registers/naturezas.h"
#include "registers/selcpro.h"
#include "registers/serv.h"
#include "registers/transportadora/transportadora.h"

namespace registers {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("selcpro"), [] { return std::make_unique<selcpro>(); });
  registry.registerForm(QStringLiteral("fontes"), [] { return std::make_unique<fontes>(); });
  registry.registerForm(QStringLiteral("cadastro"), [] { return std::make_unique<cadastro>(); });
  registry.registerForm(QStringLiteral("LISTA"), [] { return std::make_unique<LISTA>(); });
  registry.registerForm(QStringLiteral("serv"), [] { return std::make_unique<serv>(); });
  registry.registerForm(QStringLiteral("municipios"), [] { return std::make_unique<municipios>(); });
  registry.registerForm(QStringLiteral("cadserv"), [] { return std::make_unique<cadserv>(); });
  registry.registerForm(QStringLiteral("abreviaturas"), [] { return std::make_unique<abreviaturas>(); });
  registry.registerForm(QStringLiteral("extras"), [] { return std::make_unique<extras>(); });
  registry.registerForm(QStringLiteral("naturezas"), [] { return std::make_unique<naturezas>(); });
  registry.registerForm(QStringLiteral("CADOB"), [] { return std::make_unique<CADOB>(); });
  registry.registerForm(QStringLiteral("cadastro1"), [] { return std::make_unique<cadastro1>(); });
  registry.registerForm(QStringLiteral("cobertura"), [] { return std::make_unique<cobertura>(); });
  registry.registerForm(QStringLiteral("materiais"), [] { return std::make_unique<materiais>(); });
  registry.registerForm(QStringLiteral("aumentos"), [] { return std::make_unique<aumentos>(); });
  registry.registerForm(QStringLiteral("lista1"), [] { return std::make_unique<lista1>(); });
  registry.registerForm(QStringLiteral("lernfe"), [] { return std::make_unique<lernfe>(); });
  registry.registerForm(QStringLiteral("fornec"), [] { return std::make_unique<fornec>(); });
  registry.registerForm(QStringLiteral("transportadora"), [] { return std::make_unique<transportadora>(); });
}

}  // namespace registers
