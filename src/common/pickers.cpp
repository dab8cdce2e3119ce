#include "common/pickers.h"

#include <QLineEdit>

#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"

namespace common {
namespace {

// Shows the form modally and makes sure it is gone afterwards, so every
// call starts from a freshly loaded form.
void mostra(const QString& nome) {
  ui::forms().show(nome, ui::ShowMode::Modal);
  ui::forms().unload(nome);
}

QString ouPonto(const QString& escolha) { return escolha.isEmpty() ? QStringLiteral(".") : escolha; }

}  // namespace

QString escolhecusto() {
  mostra(QStringLiteral("selcusto"));
  return ouPonto(shared().codigoescolhido);
}

QString pesquisarapida(QWidget*) {
  shared().codigorapida.clear();
  mostra(QStringLiteral("rapida"));
  return ouPonto(shared().codigorapida);
}

QString escolheproduto(QWidget*) {
  Shared& s = shared();
  s.codigoescolhido.clear();
  // A picker that fails, even to open, is no choice.
  ui::resumeNext([] { mostra(QStringLiteral("selcpro")); });
  return s.codigoescolhido == QLatin1String(".") ? QString() : s.codigoescolhido;
}

QString pegaemails(const QVariant& codigo) {
  Shared& s = shared();
  s.enderecosemail.clear();
  if (ui::FormBase* form = ui::forms().get(QStringLiteral("EmailForm")))
    if (auto* text1 = form->control<QLineEdit>(QStringLiteral("Text1"))) text1->setText(codigo.toString());
  mostra(QStringLiteral("EmailForm"));
  return s.enderecosemail;
}

bool escolhefonte() {
  mostra(QStringLiteral("fontes"));
  return true;
}

bool escolheempresa() {
  const IssuingCompany antes = empresa();
  const ReportRequest timbre = relatorio();
  // The chooser closes with modal result 1 once Ok has made a company the
  // company in hand; a cancel or its window's close box chooses none.
  const int resultado = ui::forms().show(QStringLiteral("pegecnpj"), ui::ShowMode::Modal);
  ui::forms().unload(QStringLiteral("pegecnpj"));
  const QString& escolhido = empresa().cnpjempresa;
  if (!escolhido.isEmpty() && (resultado == 1 || escolhido != antes.cnpjempresa)) return true;
  // No choice: no company is in hand; what the chooser loaded meanwhile
  // goes, letterhead included.
  empresa() = antes;
  empresa().cnpjempresa.clear();
  copiatimbre(relatorio(), timbre);
  return false;
}

}  // namespace common
