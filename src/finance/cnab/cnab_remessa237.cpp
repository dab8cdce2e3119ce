// The Bradesco (237) remittance file: a header, a detail record per ticked
// receivable whose client data is whole, the messages record when a
// message box holds text, and the trailer.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "finance/cnab/bradesco_records.h"
#include "finance/cnab/cnab.h"
#include "finance/remittance_kit.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/list_view.h"

namespace finance {
namespace {

// The message told about a receivable whose detail is left out.
class LinhaRecusada : public std::runtime_error {
 public:
  // The base text is fixed and is not what the user sees; the handler shows the avisos instead,
  // which may be an empty list.
  explicit LinhaRecusada(const QStringList& avisos) : std::runtime_error("linha recusada"), avisos_(avisos) {}
  const QStringList& avisos() const { return avisos_; }

 private:
  QStringList avisos_;
};

}  // namespace

// Follows the stages of trial, numbering, details, optional messages record, trailer and write.
// Two exceptions separate the refusals in the loop: LinhaRecusada carries messages about the
// client, ValorRecusado goes to recusalinha. Both drop one receivable and let the run go on.
void cnab::geraremessa237() {
  int passo = 1;
  try {
    padraoarquivos = QStringLiteral("*.rem");
    relearquivos();
    if (!remessapermitida(QStringLiteral("Selecione um banco Por Favor!"))) return;
    const db::RecordSet& banco = data1->recordset();
    const db::RecordSet& carteira = data4->recordset();
    if (banco["CODIGO DA EMPRESA"].text().trimmed().isEmpty()) {
      common::exibemensagem(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"));
      return;
    }
    const QDate hoje = ui::clock().today();
    // One account record is shared by the trial, the details and the messages record, so what the
    // trial accepts is what they write.
    const bradesco::Conta conta = bradesco::conta(banco, carteira);
    // The bank's values are checked before the file is numbered.
    passo = 5;
    try {
      // Tried with a sending number of 0, since the real one exists only after numbering.
      bradesco::cabecalho(banco, hoje, 0);
      RegistroRemessa r;
      // Fills the 21 columns ahead of the account, which poeconta places from column 22.
      r.texto(1, 21, QString(), {});
      bradesco::poeconta(r, 22, conta);
    } catch (const ValorRecusado& e) {
      common::exibemensagem(e.texto());
      return;
    }

    passo = 6;
    // The bank code comes from the chosen bank's row and not from a constant.
    const PedidoRemessa pedido{banco["CODIGO BANCO"].text(), hoje, Numeracao::PorDia, false};
    NumeroRemessa numero = numeraremessa(common::bnc1(), pedido);

    passo = 9;
    QByteArray corpo;
    int registros = 1;
    const double juros = common::configuracoes().valor(0);
    // Gives exactly 12 characters when the box holds text: PAGAR gets seven spaces after it, and a
    // longer text is cut. An empty box gives an empty text. Here t is the set of boxes, while the
    // receivable in the loop is titulo.
    const QString mensagemobs = t[2]->text().isEmpty() ? QString() : common::formatacampoalfa(t[2]->text(), 0).left(12).leftJustified(12);
    // Written back so the screen shows the text as it is sent.
    if (!t[2]->text().isEmpty()) t[2]->setText(mensagemobs);
    const db::SqlCondition f = filtro();
    for (int i = 0; i < ListView1->count(); ++i) {
      QTreeWidgetItem* item = ListView1->item(i);
      ListView1->setCurrentItem(item);
      if (item->checkState(0) != Qt::Checked) continue;
      const std::optional<TituloRemessa> titulo = letituloremessa(common::bnc(), item->text(0), f);
      if (!titulo) continue;
      try {
        QStringList avisos;
        if (!titulo->vencimento || !titulo->emissao || !titulo->valor)
          throw ValorRecusado(QStringLiteral("A conta %1 não tem vencimento, emissão ou valor").arg(titulo->codigo));
        // Returns the record with its first part filled; the client fields are added from column
        // 219. An empty days text stands for protest unticked.
        RegistroRemessa r = bradesco::detalhe(conta, *titulo, pro->isChecked() ? Combo1->currentText() : QString(), juros);
        // The shortened code is used for the lookup and for the message, so the user is told the
        // code that was really searched.
        const QString cliente = titulo->codigocliente.left(5);
        const std::optional<SacadoRemessa> s = lesacado(common::bnc(), cliente);
        if (!s) {
          avisos << QStringLiteral("Linha não sera gerada verifique cliente Não cadastrado [codigo do cliente] ='%1'").arg(cliente);
          throw LinhaRecusada(avisos);
        }
        // A missing registration has no message of its own; the row is still dropped and only the
        // closing text is shown.
        bool falta = !s->cgc;
        if (!s->nome) avisos << QStringLiteral("Linha não sera gerada verifique: CLIENTE");
        if (!s->endereco) avisos << QStringLiteral("Linha não sera gerada verifique: ENDEREÇO");
        if (!s->cep) avisos << QStringLiteral("Linha não sera gerada verifique: CEP") << QStringLiteral("Linha não sera gerada verifique: CEP");
        // Thrown after all the tests, so each gap found is told at once. It also guards the
        // dereferences that follow.
        if (falta || !avisos.isEmpty()) throw LinhaRecusada(avisos);
        const QString cpfcnpjsacado = documentosacado(*s->cgc);
        if (cpfcnpjsacado.isEmpty()) throw ValorRecusado(QStringLiteral("O cliente %1 não tem CPF ou CNPJ").arg(cliente));
        // A missing tipo falls to 02, as only 1 gives 01. The CEP is split from its two ends,
        // which leaves out a hyphen: 01310-100 gives 01310 and 100.
        r.numero(219, 220, s->tipo == 1 ? QStringLiteral("01") : QStringLiteral("02"), {})
            .numero(221, 234, cpfcnpjsacado, QStringLiteral("CPF ou CNPJ do sacado"))
            .texto(235, 274, common::formatacampoalfa(*s->nome, 0).left(40), {})
            .texto(275, 314, common::formatacampoalfa(*s->endereco, 0).left(40), {})
            .texto(315, 326, mensagemobs, {})
            .texto(327, 331, s->cep->left(5), QStringLiteral("CEP"))
            .texto(332, 334, s->cep->right(3), QStringLiteral("CEP"))
            .brancos(335, 394)
            .numero(395, 400, registros + 1, {});
        // The line joins corpo only when complete, and the count follows it, so dropped rows use
        // up no sequence number.
        corpo += textoremessa(r.linha());
        ++registros;
      } catch (const LinhaRecusada& e) {
        for (const QString& a : e.avisos()) ui::dialogs().msgBox(a, ui::vbExclamation, common::shared().titulomsg);
        ui::dialogs().msgBox(QStringLiteral("Linha não pode ser Criada."), ui::vbExclamation, common::shared().titulomsg);
      } catch (const ValorRecusado& e) {
        recusalinha(e.texto());
      }
    }

    passo = 10;
    bool mensagens = false;
    // One filled box is enough, and spaces count as text.
    for (int i = 0; i < 4; ++i) mensagens = mensagens || !Text1[i]->text().isEmpty();
    if (mensagens) {
      QStringList linhas;
      for (int i = 0; i < 4; ++i) {
        // Empty boxes are padded as well, so the record gets four lines, some of them perhaps 80
        // blanks. Padding does not shorten a longer text.
        Text1[i]->setText(Text1[i]->text().leftJustified(80));
        linhas << Text1[i]->text();
      }
      // The messages record takes a sequence number of its own: after a header and two details it
      // is 4, and the trailer becomes 5.
      corpo += bradesco::mensagens(linhas, conta, ++registros);
    }

    passo = 11;
    corpo += trailerremessa(++registros);
    // The callback puts the real sending number where the trial had 0.
    escreveremessa(common::bnc1(), pedido, numero, pastaremessa, 2, QStringLiteral(".REM"),
                   [&](const NumeroRemessa& n) { return bradesco::cabecalho(banco, hoje, n.envio); }, corpo);
    passo = 12;
    relearquivos();
  } catch (const ValorRecusado& e) {
    common::exibemensagem(e.texto());
  } catch (const std::exception& e) {
    falharemessa(e, passo, {}, QStringLiteral("Ocorreu o erro %1 na linha%2"));
  }
}

}  // namespace finance
