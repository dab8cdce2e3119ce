// The second Bradesco-layout writer: the layout of the Bradesco file with
// the payer's registration always given as a CNPJ, receivables of
// incomplete clients left out without a word, and message lines of 80
// characters or more sent blank. No control of the screen starts it.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "common/fixed_fields.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/system_settings.h"
#include "finance/cnab/bradesco_records.h"
#include "finance/cnab/cnab.h"
#include "finance/remittance_kit.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/widgets/list_view.h"

namespace finance {

// Checks the bank and its portfolio, tries the header and account fields, takes a number, then
// builds details, messages and trailer in memory before one write. It keeps no step counter, so
// its last handler can report an error number but no stage.
void cnab::geraremessa237b() {
  try {
    padraoarquivos = QStringLiteral("*.rem");
    relearquivos();
    if (!contaslistadas) {
      common::exibemensagem(QStringLiteral("Selecione um banco Por Favor!"));
      return;
    }
    const db::RecordSet& banco = data1->recordset();
    const db::RecordSet& carteira = data4->recordset();
    if (banco["CODIGO DA EMPRESA"].text().trimmed().isEmpty()) {
      common::exibemensagem(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"));
      return;
    }
    // An open set with rows is not enough: the account below is built from the current portfolio
    // row, so the cursor must stand on one. The open test comes first because the others ask about
    // the rows.
    if (!carteira.isOpen() || carteira.count() == 0 || carteira.eof() || carteira.bof()) {
      common::exibemensagem(QStringLiteral("Este Banco não possui Carteiras Disponiveis Volte ao Cadastro de Bancos. Por Favor!"));
      return;
    }
    const QDate hoje = ui::clock().today();
    const bradesco::Conta conta = bradesco::conta(banco, carteira);
    try {
      // Both trial results are dropped. A refusal here returns before numeraremessa, so no number
      // is taken.
      bradesco::cabecalho(banco, hoje, 0);
      RegistroRemessa r;
      r.brancos(1, 21);
      bradesco::poeconta(r, 22, conta);
    } catch (const ValorRecusado& e) {
      common::exibemensagem(e.texto());
      return;
    }

    const PedidoRemessa pedido{banco["CODIGO BANCO"].text(), hoje, Numeracao::PorDia, false};
    NumeroRemessa numero = numeraremessa(common::bnc1(), pedido);

    QByteArray corpo;
    int registros = 1;
    const double juros = common::configuracoes().valor(0);
    // Cut and then padded, so it is always exactly 12 characters; an empty box is no exception and
    // fills columns 315 to 326 with its padding.
    const QString mensagemobs = common::formatacampoalfa(t[2]->text(), 0).left(12).leftJustified(12);
    const db::SqlCondition f = filtro();
    for (int i = 0; i < ListView1->count(); ++i) {
      QTreeWidgetItem* item = ListView1->item(i);
      ListView1->setCurrentItem(item);
      if (item->checkState(0) != Qt::Checked) continue;
      const std::optional<TituloRemessa> titulo = letituloremessa(common::bnc(), item->text(0), f);
      if (!titulo) continue;
      const std::optional<SacadoRemessa> s = lesacado(common::bnc(), titulo->codigocliente.left(5));
      // Stands outside the try, as a plain skip. It must stay ahead of the record, which
      // dereferences these four values without another test.
      if (!s || !s->cgc || !s->nome || !s->endereco || !s->cep) continue;
      try {
        if (!titulo->vencimento || !titulo->emissao || !titulo->valor)
          throw ValorRecusado(QStringLiteral("A conta %1 não tem vencimento, emissão ou valor").arg(titulo->codigo));
        RegistroRemessa r = bradesco::detalhe(conta, *titulo, pro->isChecked() ? Combo1->currentText() : QString(), juros);
        // Done inside the loop, so the box changes only once a detail has been started; with no
        // ticked receivable it keeps what the user typed.
        t[2]->setText(mensagemobs);
        // Columns 1 to 218 come from bradesco::detalhe. The CEP is taken as five characters from
        // the left and three from the right, so 01310-100 loses its hyphen.
        r.texto(219, 220, QStringLiteral("02"), {})
            .texto(221, 234, documentosacado(*s->cgc), QStringLiteral("CPF ou CNPJ do sacado"))
            .texto(235, 274, common::formatacampoalfa(*s->nome, 0).left(40), {})
            .texto(275, 314, common::formatacampoalfa(*s->endereco, 0).left(40), {})
            .texto(315, 326, mensagemobs, {})
            .texto(327, 331, s->cep->left(5), {})
            .texto(332, 334, s->cep->right(3), {})
            .brancos(335, 394)
            .numero(395, 400, registros + 1, {});
        // A refusal thrown above skips this line and the count, so the next accepted receivable
        // takes the same sequence number.
        corpo += textoremessa(r.linha());
        ++registros;
      } catch (const ValorRecusado& e) {
        recusalinha(e.texto());
      }
    }

    bool mensagens = false;
    // Decides on the boxes as typed, before the loop below fills them with spaces.
    for (int i = 0; i < 4; ++i) mensagens = mensagens || !Text1[i]->text().isEmpty();
    if (mensagens) {
      QStringList linhas;
      for (int i = 0; i < 4; ++i) {
        const QString l = Text1[i]->text();
        // Each line leaves here exactly 80 characters long: 79 characters get one space. The box
        // is changed too, so the screen shows a long line as blank, just as it is sent.
        Text1[i]->setText(l.size() >= 80 ? QString(80, u' ') : l.leftJustified(80));
        linhas << Text1[i]->text();
      }
      // Counted before the trailer, which then takes the number after it.
      corpo += bradesco::mensagens(linhas, conta, ++registros);
    }

    corpo += trailerremessa(++registros);
    // The number passed to the callback supplies envio, for which the trial used 0.
    escreveremessa(common::bnc1(), pedido, numero, pastaremessa, 2, QStringLiteral(".REM"),
                   [&](const NumeroRemessa& n) { return bradesco::cabecalho(banco, hoje, n.envio); }, corpo);
    relearquivos();
  } catch (const ValorRecusado& e) {
    common::exibemensagem(e.texto());
  } catch (const std::exception& e) {
    // The cast gives null for an exception of another type, which is then reported as error 0. The
    // message has a fixed 0 for the step.
    const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
    common::exibemensagem(QStringLiteral("Ocorreu o erro %1 na linha0").arg(n ? n->number() : 0), 0, QString());
  }
}

}  // namespace finance
