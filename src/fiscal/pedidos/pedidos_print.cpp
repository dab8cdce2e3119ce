// The print preparation of the note in hand: the staging of its header,
// its company's letterhead, its approximate tax and, for a printed note,
// its print lines, under the station-wide staging lock.

#include <QLineEdit>

#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/shared.h"
#include "core/company_loader.h"
#include "fiscal/ibscbs_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_print_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/step_runner.h"

namespace fiscal {
namespace {

// The step that takes the staging lock: without it nothing may be staged.
constexpr int PassoTrava = 40;


// "Existem Mais Produtos Nesta Nota do que o Formulário Imprime!(30)",
// and how many to take out.
void avisaexcedentes(const LinhasImpressas& l) {
  const auto avisa = [](const QString& familia, int capacidade, int fora) {
    ui::dialogs().msgBox(QStringLiteral("Existem Mais %1 Nesta Nota do que o Formulário Imprime!(%2)").arg(familia).arg(capacidade) +
                             QChar(13) + QStringLiteral("Retire (%1) %2 Para Imprimir a Nota!").arg(fora).arg(familia),
                         ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Prepararnota"));
  };
  if (l.produtosfora > 0) avisa(QStringLiteral("Produtos"), ProdutosNoFormulario, l.produtosfora);
  if (l.servicosfora > 0) avisa(QStringLiteral("Serviços"), ServicosNoFormulario, l.servicosfora);
}

}  // namespace

bool pedidos::Prepararnota(std::optional<db::StagingLock>& trava) {
  const int modo = common::shared().tiponota;
  const common::IssuingCompany& empresa = common::empresa();
  const QString numero = t[11]->text();
  const db::SqlCondition filtro = filtroempresa(empresa);
  bool preparada = true;

  ui::StepRunner r;
  r.step(30, [this] { setCursor(Qt::WaitCursor); })
      .step(PassoTrava, [&trava] { db::holdStaging(trava); })
      .step(50,
            [&preparada] {
              if (!common::executaprocedure(common::chave::BNC1, QStringLiteral("EXCLUI_NOTA"))) preparada = false;
            })
      .step(120, [&empresa] { core::carregaempresa(empresa.cnpjempresa); })
      .step(400,
            [&] {
              const QString procedimento = procedimentodeimpressao(modo, empresa.numeroempresas);
              if (procedimento.isEmpty()) return;
              const common::ProcedureValues valores =
                  argumentosdeimpressao(modo, numero, estado.flagsnatureza[1], empresa.numeroempresas, empresa.cnpjempresa);
              if (!common::executaprocedure(common::chave::BNC, procedimento, valores)) preparada = false;
            })
      .step(880,
            [&] {
              if (const std::optional<ImpostoAproximado> imposto = impostoaproximado(common::bnc(), modo, numero, filtro))
                gravaimpostoaproximado(common::bnc1(), numero, *imposto);
            })
      // A series U or A note's print bills the IBS and CBS its customer pays.
      .step(890,
            [&] {
              if (modo != 1 && modo != 2) return;
              gravaibscbsnaimpressao(common::bnc1(), numero, ibscbsdanota(dinheirodacaixa(24), false), dinheirodacaixa(29));
            })
      .step(1180, [&] {
        if (modo != 1 && modo != 2) return;
        const LinhasImpressas linhas = gravalinhasimpressao(common::bnc(), common::bnc1(), modo, numero, filtro);
        if (linhas.produtosfora == 0 && linhas.servicosfora == 0) return;
        avisaexcedentes(linhas);
        preparada = false;
      });
  r.run([&preparada](int passo, const platform::NumberedError& e) {
    preparada = false;
    ui::dialogs().msgBox(QStringLiteral("Erro:%1 %2 na linha:%3").arg(e.number()).arg(platform::errorText(e)).arg(passo),
                         ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Prepararnota"));
    // Without the lock another station may be staging its own note.
    return passo == PassoTrava ? ui::StepRunner::stop() : ui::StepRunner::next();
  });
  return preparada;
}

}  // namespace fiscal
