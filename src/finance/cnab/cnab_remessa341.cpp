// The Itaú (341) remittance file: a header, a detail record per ticked
// receivable whose client has a registration, a name and an address, and
// the trailer.

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/system_settings.h"
#include "finance/cnab/cnab.h"
#include "finance/cnab/itau_records.h"
#include "finance/remittance_kit.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/widgets/list_view.h"

namespace finance {

// Takes the account from the caption of the chosen option and the portfolio from data4, tries both
// in throwaway records, then numbers, builds and writes. A receivable without a title number ends
// the run, one whose client lacks data is skipped silently, and a refused value is reported before
// the loop goes on.
void cnab::geraremessa341() {
  int passo = 1;
  try {
    padraoarquivos = QStringLiteral("*.txt");
    relearquivos();
    if (!remessapermitida(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"))) return;
    const db::RecordSet& banco = data1->recordset();
    // The second option is used whenever the first is not ticked, without a test of its own.
    const QString legenda = (Option3D1[0]->isChecked() ? Option3D1[0] : Option3D1[1])->text();
    const int traco = legenda.indexOf(u'-');
    itau::Conta conta;
    // Without a hyphen the account stays empty, and the refusal waits for the try below so that it
    // is told like the other bad values.
    if (traco >= 0) {
      conta.conta = legenda.left(traco);
      // The caption 12345-6 gives account 0012345 and digit 6. Seven or more characters are left
      // as they are.
      if (conta.conta.size() <= 6) conta.conta = conta.conta.rightJustified(7, u'0');
      conta.digito = legenda.mid(traco + 1);
    }
    conta.agencia = banco["agencia"].text();
    const QDate hoje = ui::clock().today();
    QString carteira;
    // A null portfolio leaves the text empty for the trial below to judge.
    if (!data4->recordset()["CARTEIRAS"].isNull()) {
      bool ok = false;
      const qint64 v = data4->recordset()["CARTEIRAS"].text().trimmed().toLongLong(&ok);
      // Going through a number drops extra leading zeros before the padding to three: 9 and 0009
      // both give 009. A text that is no number is kept, only trimmed and padded.
      carteira = ok ? QString::number(v) : data4->recordset()["CARTEIRAS"].text().trimmed();
      if (carteira.size() < 3) carteira = carteira.rightJustified(3, u'0');
    }
    // The bank's values are checked before the file is numbered.
    passo = 2;
    try {
      if (traco < 0) throw ValorRecusado(QStringLiteral("A conta escolhida não tem dígito: ") + legenda);
      itau::cabecalho(conta, hoje);
      RegistroRemessa r;
      // Same columns, 84 to 86, as named for the portfolio; the blanks only fill the space before
      // them.
      r.brancos(1, 83).numero(84, 86, carteira, QStringLiteral("Carteira"));
    } catch (const ValorRecusado& e) {
      common::exibemensagem(e.texto());
      return;
    }

    passo = 3;
    const PedidoRemessa pedido{banco["CODIGO BANCO"].text(), hoje, Numeracao::PorDia, true};
    // From here a number has been asked for, so checks that can fail on bank data belong above
    // this line.
    NumeroRemessa numero = numeraremessa(common::bnc1(), pedido);

    passo = 4;
    QByteArray corpo;
    int registros = 1;
    const double juros = common::configuracoes().valor(0);
    const db::SqlCondition f = filtro();
    for (int i = 0; i < ListView1->count(); ++i) {
      QTreeWidgetItem* item = ListView1->item(i);
      ListView1->setCurrentItem(item);
      if (item->checkState(0) != Qt::Checked) continue;
      const std::optional<TituloRemessa> t = letituloremessa(common::bnc(), item->text(0), f);
      if (!t) continue;
      // Empty counts as missing here, since the padding below would turn it into eight zeros. The
      // return drops all details built so far.
      if (!t->titulo || t->titulo->isEmpty()) {
        common::exibemensagem(t->codigo + QStringLiteral("Esta Cobrança esta Sem o Nosso Número Verifique o Contas a Receber!! "));
        return;
      }
      const std::optional<SacadoRemessa> s = lesacado(common::bnc(), t->codigocliente);
      // Lets the registration be dereferenced below; name and address are required too, as the
      // whole client goes to itau::detalhe.
      if (!s || !s->cgc || !s->nome || !s->endereco) continue;
      try {
        if (!t->vencimento || !t->emissao || !t->valor)
          throw ValorRecusado(QStringLiteral("A conta %1 não tem vencimento, emissão ou valor").arg(t->codigo));
        // The values are matched to the fields by position, so their order must follow the struct.
        // The title number always ends up eight characters long: 123 becomes 00000123, and
        // 1234567890 keeps its last eight, 34567890.
        const itau::Detalhe d{s->tipo == 1 ? QStringLiteral("01") : QStringLiteral("02"),
                              s->tipo == 0 ? QStringLiteral("02") : QStringLiteral("01"),
                              documentosacado(*s->cgc),
                              t->titulo->rightJustified(8, u'0').right(8),
                              carteira,
                              itau::instrucao(Combo2[0]->currentText()),
                              itau::instrucao(Combo2[1]->currentText()),
                              pro->isChecked() ? Combo1->currentText() : QString(),
                              juros};
        // The number passed is one above the count, because the count rises only after the line
        // was accepted.
        corpo += itau::detalhe(conta, *t, *s, d, registros + 1);
        ++registros;
      } catch (const ValorRecusado& e) {
        recusalinha(e.texto());
      }
    }

    passo = 5;
    // With two accepted details registros goes from 3 to 4, the trailer's own number.
    corpo += trailerremessa(++registros);
    // The number given to the callback is not used, as this header is built from the account and
    // the date alone.
    escreveremessa(common::bnc1(), pedido, numero, pastaremessa, 2, QStringLiteral(".txt"),
                   [&](const NumeroRemessa&) { return itau::cabecalho(conta, hoje); }, corpo);
    common::exibemensagem(QStringLiteral("PRONTO!"));
    // Raised after the success message, so a failure while rereading the files is reported as step
    // 6 and the file is already written.
    passo = 6;
    relearquivos();
  } catch (const ValorRecusado& e) {
    common::exibemensagem(e.texto());
  } catch (const std::exception& e) {
    falharemessa(e, passo, QStringLiteral("erln1"), QStringLiteral("Ocorreu o erro: %1 na linha: %2"));
  }
}

}  // namespace finance
