// The second Itaú-layout writer: every receivable of the list, ticked or
// not, into the data folder itself, the account split from the option's
// caption at its last character. No control of the screen starts it.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>

#include "common/fixed_fields.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "finance/cnab/cnab.h"
#include "finance/cnab/itau_records.h"
#include "finance/remittance_kit.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/list_view.h"

namespace finance {
namespace {

// The digits a text begins with, without leading zeros.
QString numeroinicial(const QString& texto) {
  // Reading stops at the first character that is not a digit, so " 0017-X" gives "17". A text that
  // starts with a letter, or holds only zeros, gives an empty string, which the callers' padding
  // then turns into zeros.
  QString n;
  for (QChar c : texto.trimmed()) {
    if (c < u'0' || c > u'9') break;
    n += c;
  }
  while (n.startsWith(u'0')) n.remove(0, 1);
  return n;
}

}  // namespace

// The details gather in `corpo`, and escreveremessa is called only after the last one, so every
// early return in the loop leaves before that call. Refusals are told in two places: a refused
// account or wallet by the inner try, before any numbering, and a later one by the outer catch.
void cnab::geraremessa341b() {
  // `passo` is handed to falharemessa with the error, so it has to be set before the stage it
  // stands for begins.
  int passo = 1;
  try {
    padraoarquivos = QStringLiteral("*.txt");
    relearquivos();
    if (!contaslistadas) {
      common::exibemensagem(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"));
      return;
    }
    const db::RecordSet& carteiras = data4->recordset();
    if (!carteiras.isOpen() || carteiras.count() == 0 || carteiras.eof() || carteiras.bof()) {
      common::exibemensagem(QStringLiteral("Este Banco não possui Carteiras Disponiveis Volte ao Cadastro de Bancos. Por Favor!"));
      return;
    }
    const db::RecordSet& banco = data1->recordset();
    // When the first option is not checked the second is taken, without looking at its state. A
    // caption "12345-6" splits into account "12345", padded to "0012345", and digit "6".
    const QString legenda = (Option3D1[0]->isChecked() ? Option3D1[0] : Option3D1[1])->text();
    // The caption's last character is the digit; the screen's captions put a "-" before it.
    QString numeroconta = legenda.chopped(legenda.isEmpty() ? 0 : 1);
    if (numeroconta.endsWith(u'-')) numeroconta.chop(1);
    // rightJustified only pads: a branch or account longer than its width passes on whole to the
    // record fields.
    const itau::Conta conta{banco["agencia"].text().rightJustified(4, u'0'), numeroconta.rightJustified(7, u'0'), legenda.right(1)};
    QString carteira;
    // A wallet "17-X" becomes "017". A null one leaves `carteira` empty.
    if (!carteiras["CARTEIRAS"].isNull()) carteira = numeroinicial(carteiras["CARTEIRAS"].text()).rightJustified(3, u'0');
    const QDate hoje = ui::clock().today();
    passo = 2;
    // A trial run: the header and the wallet field are laid and thrown away, so that a value the
    // fields refuse stops the work before the remittance is numbered. The wallet is tried at 84 to
    // 86, its place in the detail record.
    try {
      itau::cabecalho(conta, hoje);
      RegistroRemessa r;
      r.brancos(1, 83).numero(84, 86, carteira, QStringLiteral("Carteira"));
    } catch (const ValorRecusado& e) {
      common::exibemensagem(e.texto());
      return;
    }

    passo = 5;
    // The same request serves the numbering here and the writing at the end, so both work from one
    // bank code and one day.
    const PedidoRemessa pedido{banco["CODIGO BANCO"].text(), hoje, Numeracao::PorDia, false};
    NumeroRemessa numero = numeraremessa(common::bnc1(), pedido);

    passo = 8;
    QByteArray corpo;
    // The header is record 1, so the count starts there. With three details they are numbered 2, 3
    // and 4, and the trailer 5.
    int registros = 1;
    // The values that are the same for every detail, read from the screen once. The four empty
    // ones are filled per receivable in a copy, and the protest days stay empty unless `pro` is
    // checked.
    const itau::Detalhe comum{{}, {}, {}, {}, carteira, itau::instrucao(Combo2[0]->currentText()), itau::instrucao(Combo2[1]->currentText()),
                              pro->isChecked() ? Combo1->currentText() : QString(), common::configuracoes().valor(0)};
    const db::SqlCondition f = filtro();
    for (int i = 0; i < ListView1->count(); ++i) {
      QTreeWidgetItem* item = ListView1->item(i);
      // The current row follows the loop, so when a receivable stops the run its row is the one
      // left current.
      ListView1->setCurrentItem(item);
      const std::optional<TituloRemessa> t = letituloremessa(common::bnc(), item->text(0), f);
      if (!t || t->codigo.isEmpty()) continue;
      // A receivable without its our-number ends the whole run with a message, whereas one that
      // cannot be read, or whose client lacks data, is merely passed over.
      if (!t->titulo || t->titulo->trimmed().isEmpty()) {
        common::exibemensagem(t->codigo + QStringLiteral("Esta Cobrança esta Sem o Nosso Número Verifique o Contas a Receber!! "));
        return;
      }
      const std::optional<SacadoRemessa> s = lesacado(common::bnc(), t->codigocliente);
      // Skipping happens before `registros` moves, so the numbers in the file stay consecutive.
      if (!s || !s->cgc || s->cgc->isEmpty() || !s->nome || s->nome->isEmpty() || !s->endereco || s->endereco->isEmpty()) continue;
      try {
        // detalhe dereferences these three without testing them, so they must be known to be
        // present before the call.
        if (!t->vencimento || !t->emissao || !t->valor)
          throw ValorRecusado(QStringLiteral("A conta %1 não tem vencimento, emissão ou valor").arg(t->codigo));
        itau::Detalhe d = comum;
        d.inscricao = d.inscricao2 = s->tipo == 0 ? QStringLiteral("02") : QStringLiteral("01");
        d.documento = documentosacado(*s->cgc);
        // Padded or cut to exactly eight digits, the last ones being kept: "0012345" gives
        // "00012345" and "123456789" gives "23456789".
        d.nosso = numeroinicial(*t->titulo).rightJustified(8, u'0').right(8);
        corpo += itau::detalhe(conta, *t, *s, d, registros + 1);
        ++registros;
      } catch (const std::exception&) {
        ui::dialogs().msgBox(
            QStringLiteral("Existe erro no Número de titulo desta cobrança verifique no seu contas a receber PARCELA: ") + t->codigo,
            ui::vbOKOnly, QString());
        return;
      }
    }

    passo = 9;
    corpo += trailerremessa(++registros);
    // The header comes from a callback that ignores the number it is given, since no field of this
    // header holds one.
    escreveremessa(common::bnc1(), pedido, numero, core::startup().pastadados, 2, QStringLiteral(".txt"),
                   [&](const NumeroRemessa&) { return itau::cabecalho(conta, hoje); }, corpo);
    common::exibemensagem(QStringLiteral("PRONTO!"));
    relearquivos();
  } catch (const ValorRecusado& e) {
    common::exibemensagem(e.texto());
  } catch (const std::exception& e) {
    falharemessa(e, passo, QStringLiteral("erln1"), QStringLiteral("Ocorreu o erro: %1 na linha: %2"));
  }
}

}  // namespace finance
