// Saving the quote in hand (F2, "&Salvar") and the closed-quote box.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "registers/register_values.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace sales {

namespace {

// Reads a box in Brazilian notation first, so "1.234,56" gives 1234.56 and "1.234" gives 1234.
// Text that fails there is tried with a decimal point, and what fails both ways counts as 0, as an
// empty box does.
double numero(const QLineEdit* e) {
  const QString s = e->text().trimmed();
  if (s.isEmpty()) return 0;
  bool ok = false;
  const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(s, &ok);
  return ok ? v : s.toDouble();
}

}  // namespace

// A true result blocks: salvartudo refuses the save and Timer1_Timer skips the recount for a quote
// whose stored user gives true.
bool avulsos::somentequemfez(const QString& usuario) { return somentecriador(usuario); }

// Returns the index of the first checked button among the first seven. 7 is the answer when none
// of them is checked, without testing a further button.
int avulsos::formatoescolhido() const {
  for (int i = 0; i < 7; ++i)
    if (opx[i]->isChecked()) return i;
  return 7;
}

// Undoes the unticking of a closed quote. Code that reopens one must therefore clear
// orcamentofechado before it touches the box.
void avulsos::Check1_Click() {
  if (estado().orcamentofechado && !Check1->isChecked()) Check1->setChecked(true);
}

void avulsos::salv_Click() {
  if (!mudancaliberada()) return;
  // The totals boxes are recounted from the lines before they are saved.
  common::shared().etapa = 2;
  // Stage 2 makes the recount take the discount percentage as given and derive the amount in M[6]
  // from it. Timer1_Timer consumes the stage, so it is set again before each call.
  Timer1_Timer();
  salvartudo();
}

void avulsos::salvartudo() {
  EstadoOrcamentos& e = estado();
  if (!security::direitos().podegravar) {
    security::ponteiropadrao();
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48);
    return;
  }
  if (numeroselecionado().isEmpty()) {
    common::exibemensagem(QStringLiteral("Numero de Orçamento Inválido!"), 48);
    return;
  }
  // Reopening needs both the confirmation and the release from liberaalteracao; refusing either
  // ends the save with the quote still closed. Once reopened, the box is unticked, so the closing
  // question further down is not asked.
  if (e.orcamentofechado) {
    if (!common::confirma(QStringLiteral("Orçamento Fechado!! Deseja Abrir?"))) return;
    if (!security::liberaalteracao(0)) return;
    e.orcamentofechado = false;
    Check1->setChecked(false);
  }
  const int formato = formatoescolhido();
  const QString cliente = t[0]->text().left(5);
  if (!registers::clienteexiste(common::bnc(), cliente)) {
    common::exibemensagem(QStringLiteral("Cliente Não Cadastrado!!"), 48);
    return;
  }
  // Answering no here does not cancel the save: the quote is stored as open.
  if (Check1->isChecked())
    e.orcamentofechado = common::confirma(QStringLiteral("Deseja Realmente Fechar Este orçamento?"));
  else
    e.orcamentofechado = false;

  CabecalhoOrcamento q;
  q.cliente = cliente;
  q.ano = common::shared().anoorcamento;
  q.numero = numeroselecionado();
  // The stored row is read afresh, so the creator rule is judged on the user recorded in the
  // database and not on what the form remembers. A quote with no row yet has no creator to
  // respect.
  const std::optional<OrcamentoLido> atual = leorcamento(common::bnc7(), q.orcamento());
  if (atual && somentequemfez(atual->usuario)) {
    common::exibemensagem(
        QStringLiteral(
            "O Sistema Esta Configurado Para que as Alterações Sejam Feitas somente pela pessoa que Criou o orçamento!! "
            "contate o(a)\rSr(a): ") +
            atual->usuario + QStringLiteral("\r Para Realizar estas Alterações OBRIGADO"),
        48);
    return;
  }
  q.nomecliente = t[5]->text();
  q.condicoes = Combo4->currentText();
  q.validade = t[11]->text();
  q.prazoentrega = t[12]->text();
  q.obs = t[2]->text();
  q.desconto = numero(desconto);
  q.mediadesconto = numero(M[3]);
  q.total = db::Money::fromDouble(numero(TOTAL));
  q.valordesconto = db::Money::fromDouble(numero(M[6]));
  q.fechado = e.orcamentofechado;
  q.vendedor = t[18]->text();
  q.nomevendedor = l1->text();
  q.pedido = pedidodatela();
  q.transportadora = cb1->currentText().left(5);
  q.formato = formato;
  q.usuario = security::usuario().usuariologado;
  // New when the number was proposed for a new quote, whatever another
  // station saved under it since.
  q.novo = !temcabecalho;
  q.ordemvista = ordemvista(q.orcamento());
  // The header in hand is written only over the row loaded; one typed
  // and saved without being looked up is written as is.
  if (temcabecalho && orcamentocarregado == q.orcamento()) q.lido = cabecalholido;

  Gravacao g;
  bool falhou = false;
  // Each attempt runs with the header row handed in as lido. Returning a claim reports a conflict;
  // returning nothing ends the attempt, which happens both on success and after an exception, so
  // falhou is what tells the two apart.
  if (!common::gravaperguntando(
          q.lido,
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            q.lido = lido;
            try {
              g = gravaorcamento(common::bnc7(), common::bnc(), q, ui::clock().today());
            } catch (const std::exception& ex) {
              ui::dialogs().msgBox(QStringLiteral("ocorreu o Erro: ") + QString::fromUtf8(ex.what()) +
                                       QStringLiteral(" - na linha:8 Nada foi gravado."),
                                   ui::vbExclamation, QStringLiteral("SALVATUDO"));
              falhou = true;
              return std::nullopt;
            }
            if (g.conflito.free()) return std::nullopt;
            return g.conflito;
          },
          [&] { procli(); }) ||
      falhou)
    return;
  if (!g.gravado) {
    // The number was taken meanwhile and the client's year has none left.
    common::exibemensagem(QStringLiteral("Numero de Orçamento Inválido!"), 48);
    return;
  }
  // The quote may have been stored under another number than the one on screen. The list is moved
  // to it before the observations and the totals are read again below.
  if (g.orcamento != q.orcamento()) numerotomado(q.orcamento(), g.orcamento, g.tomadopor);
  // From here the form holds a stored quote: the next save is no longer new, and cabecalholido
  // becomes the row it is compared with.
  temcabecalho = true;
  usuariodocabecalho = q.usuario;
  orcamentocarregado = g.orcamento;
  cabecalholido = g.atual;
  pedidomostrado = t[1]->text();
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Salvou Orçamento, ") + g.orcamento, windowTitle(),
                        QStringLiteral("false"));
  // The grids keep what they showed; the quote is saved.
  ui::resumeNext([&] { apontaobservacoes(); });
  common::shared().etapa = 2;
  Timer1_Timer();
}

void avulsos::numerotomado(const QString& natela, const QString& gravado, registers::NumeroTomado quem) {
  // The number starts at the eighth character of the quote code, and toInt drops its leading
  // zeros: "007" becomes 7.
  selecionanumero(gravado.mid(7).toInt());
  common::exibemensagem(avisonumerotomado(natela, gravado, quem), 48);
}

}  // namespace sales
