// Saving the topic quote in hand (F2): the log entry, the client's latest
// topic quote, the header and its observations, in one transaction; of a
// quote loaded, what its user changed of the header and the log entry.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/avulsos2/avulsos2_rtf.h"
#include "sales/quote_boxes.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "sales/topic_quote_record.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace sales {

namespace {

// An empty box gives a null string, because the RTF of an empty document is itself non-empty text
// and could not be told from something typed.
QString textorico(const QTextEdit* caixa) { return caixa->toPlainText().isEmpty() ? QString() : textortf(*caixa->document()); }

}  // namespace

// Formats count from 1, so chs[2] ticked gives 3. The first ticked button wins, and with none of
// the five ticked there is no format instead of a default.
std::optional<int> avulsos2::formatoescolhido() const {
  for (int i = 0; i < 5; ++i)
    if (chs[i]->isChecked()) return i + 1;
  return std::nullopt;
}

void avulsos2::salv_Click() { salvartudo(); }

// Copies the boxes without checking or storing anything. Its totals hold just the discount and the
// loaded rows stay unset; salvartudo fills in both before it saves.
GravacaoTopico avulsos2::gravacaodatela() const {
  GravacaoTopico g;
  g.totais.desconto = valortexto(desconto->text());
  g.nomecliente = t[5]->text();
  g.vendedor = t[18]->text();
  g.nomevendedor = l1->text();
  g.condicoes = t[1]->text();
  g.validade = t[11]->text();
  g.prazoentrega = t[12]->text();
  g.garantia = t[13]->text();
  g.contato = t[3]->text();
  g.pedido = t[2]->text();
  g.cabecalho = textorico(RichTextBox1[0]);
  g.rodape = textorico(RichTextBox1[1]);
  g.usuario = security::usuario().usuariologado;
  g.transportadora = cb1->currentText();
  g.formato = formatoescolhido();
  g.fechado = Check1->isChecked();
  g.diasprevisao = int(db::toInteger(common::configuracoes().configuracao[36]));
  return g;
}

// Stops at the first refusal, in this order: the right to save, the client code, a closed quote, a
// quote reserved to its creator, the totals. The rows held by the form are renewed at the end,
// once the save has gone through.
void avulsos2::salvartudo() {
  common::Shared& sh = common::shared();
  EstadoOrcamentos& e = estado();
  if (!security::direitos().podegravar) {
    security::ponteiropadrao();
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48);
    return;
  }
  std::optional<QString> chave = codigoouaviso();
  if (!chave) return;
  if (e.orcamentofechado) {
    if (ui::dialogs().msgBox(QStringLiteral("Orçamento Fechado Deseja Abrir?"),
                             ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton1, sh.titulomsg) != ui::vbYes)
      return;
    if (!security::liberaalteracao(0)) return;
    e.orcamentofechado = false;
    // gravacaodatela reads the closed mark from this box, so unticking it is what lets the quote
    // be stored as open.
    Check1->setChecked(false);
  }
  try {
    // The creator comes from the stored header, not from the screen. A quote with no header stored
    // yet has no creator to compare and passes.
    if (const std::optional<CabecalhoTopico> h = lecabecalhotopico(common::bnc7(), *chave); h && somentecriador(h->usuario)) {
      common::exibemensagem(mensagemsomentecriador(h->usuario), 48);
      return;
    }
    sh.etapa = 2;
    const std::optional<TotaisTopico> totais = totaliza(false);
    if (!totais) return;
    if (desconto->text().trimmed().isEmpty()) desconto->setText(QStringLiteral("0"));

    GravacaoTopico g = gravacaodatela();
    // The recounted totals replace the discount-only ones that gravacaodatela put there.
    g.totais = *totais;
    // A quote loaded here takes only what its user changed of each row.
    g.cabecalholido = cabecalholido_.forSave(*chave);
    g.registrolido = registrolido_.forSave(*chave);
    if (g.cabecalholido) g.mostradocabecalho = cabecalhomostrado_;
    if (g.registrolido) g.mostradoregistro = registromostrado_;
    SalvamentoTopico s;
    // An attempt that gets no number returns nothing, just as one without a conflict does; this
    // flag tells the two apart afterwards.
    bool semnumero = false;
    if (!common::gravaperguntando(
            g.cabecalholido, g.registrolido,
            [&](const std::optional<db::LoadedRow>& cabecalho,
                const std::optional<db::LoadedRow>& registro) -> std::optional<common::ConflitoEmDuas> {
              // The attempt saves against the rows it is handed, which need not be the ones held
              // when the save began.
              g.cabecalholido = cabecalho;
              g.registrolido = registro;
              const NumeroNovo n = tomanumerotopico(common::bnc7(), *chave, [&](const QString& codigo) {
                // The number is what follows the first seven characters of the code. It is set
                // here because the code being taken can differ from the one on screen.
                g.totais.numero = codigo.mid(7);
                s = salvatopico(common::bnc7(), common::bnc(), g, ui::clock().now());
              });
              if (!adotanumero(*chave, n)) {
                semnumero = true;
                return std::nullopt;
              }
              // The rows held after the save are keyed by the code actually stored, so a changed
              // number has to reach this variable.
              chave = n.orcamento;
              if (s.conflito.free()) return std::nullopt;
              return common::ConflitoEmDuas{s.conflito, s.noregistro};
            },
            [&](bool) {
              // The quote as stored, loaded as its whole code loads it.
              sh.opcaoform = QStringLiteral("5");
              procli();
            }) ||
        semnumero)
      return;
    // What was just stored becomes the base for the next save. With the old rows and columns kept,
    // this save's own changes would be compared again as if they were new.
    cabecalholido_.loaded(*chave, s.cabecalho);
    registrolido_.loaded(*chave, s.registro);
    cabecalhomostrado_ = colunascabecalho(g);
    registromostrado_ = colunasregistro(g);
  } catch (const std::exception& ex) {
    common::exibemensagem(
        QStringLiteral("ocorreu o Erro: ") + QString::fromUtf8(ex.what()) + QStringLiteral(" Nada foi gravado."), 48,
        QStringLiteral("SALVARTUDO"));
    return;
  }
  // The closed state follows the box once the save has succeeded; a box ticked now makes the next
  // save ask before reopening the quote.
  e.orcamentofechado = Check1->isChecked();
  sh.etapa = 0;
}

}  // namespace sales
