// The Caixa Econômica Federal (104) remittance file: a header carrying the
// running file number, a detail record per ticked receivable whose client
// data is whole, and the trailer.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "finance/bank_record.h"
#include "finance/cnab/cnab.h"
#include "finance/remittance_kit.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/widgets/list_view.h"

namespace finance {
namespace {

// An absent value becomes an empty text, so the optional client fields can be passed without a
// test. A present one is cut to largura after formatting.
QString alfa(const std::optional<QString>& texto, int largura) {
  return texto ? common::formatacampoalfa(*texto, 0).left(largura) : QString();
}

// A number zero-filled to `largura`; a text that is no number is refused.
QString numerico(const QString& texto, int largura, const QString& campo) {
  bool ok = false;
  // Parsing drops old leading zeros before new ones are added: 12 and 0012 both give 0012 at width
  // 4. An empty text fails the conversion, so a blank field is refused too.
  const qint64 v = texto.trimmed().toLongLong(&ok);
  if (!ok || v < 0) throw ValorRecusado(QStringLiteral("%1 não é um número: \"%2\"").arg(campo, texto));
  // Padding only lengthens. A number wider than largura comes back whole, which is why callers
  // that need a fixed width cut the result themselves.
  return QString::number(v).rightJustified(largura, u'0');
}

// Holds the bank's two values after numerico has checked and filled them, so the header and all
// details share one form.
struct Conta104 {
  QString agencia;
  QString convenio;
};

// The trial passes 0 as arquivo because the number is not known yet; the real line is built later
// from the number escreveremessa hands to its callback.
QByteArray cabecalho104(const Conta104& c, const QDate& hoje, int arquivo) {
  RegistroRemessa r;
  r.texto(1, 26, QStringLiteral("01REMESSA01COBRANCA"), {})
      .numero(27, 30, c.agencia, QStringLiteral("Agência"))
      .numero(31, 36, c.convenio, {})
      .brancos(37, 46)
      .texto(47, 76, common::formatacampoalfa(common::empresa().nomeempresa, 0).left(30), {})
      .texto(77, 94, QStringLiteral("104C ECON FEDERAL"), {})
      .numero(95, 100, ddmmaa(hoje), {})
      .brancos(101, 389)
      .numero(390, 394, arquivo, QStringLiteral("Número do arquivo"))
      .numero(395, 400, 1, {});
  return textoremessa(common::upperWindows1252(r.linha()));
}

}  // namespace

// Checks the bank and the message in trial records, takes the number, builds the details in memory
// and writes at the end. Receivables leave the file in three ways: a missing title number stops
// the run, incomplete client data skips the row without a message, and a ValorRecusado is reported
// by recusalinha before the loop goes on.
void cnab::geraremessa104() {
  int passo = 1;
  try {
    padraoarquivos = QStringLiteral("*.txt");
    relearquivos();
    passo = 2;
    const db::SqlCondition f = filtro();
    mostrabanco(*data1, QStringLiteral("104"), f);
    if (!remessapermitida(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"))) return;
    const db::RecordSet& banco = data1->recordset();
    // Not a ValorRecusado, so it reaches the last handler and is reported by falharemessa with
    // step 2.
    if (banco.count() == 0) throw platform::NumberedError(3021, QStringLiteral("Não há banco 104 cadastrado"));
    data1->recordset().moveFirst();
    const QDate hoje = ui::clock().today();
    // Read once, so each detail carries the same text in columns 77 to 106, and one trial before
    // numbering covers them all.
    const QString mensagem = Text1[0]->text().trimmed();
    Conta104 conta;
    // The bank's values and the message line are checked before the file is numbered.
    try {
      conta.agencia = numerico(banco["agencia"].text(), 4, QStringLiteral("Agência"));
      // A short value is zero-filled, 12345 becoming 012345, and a longer one keeps its first six
      // digits, 12345678 becoming 123456.
      conta.convenio = numerico(banco["convenio"].text(), 6, QStringLiteral("Convênio")).left(6);
      // Run only for the refusals it may raise; the line with file number 0 is thrown away.
      cabecalho104(conta, hoje, 0);
      RegistroRemessa r;
      r.brancos(1, 76).texto(77, 106, mensagem, QStringLiteral("Mensagem"));
    } catch (const ValorRecusado& e) {
      common::exibemensagem(e.texto());
      return;
    }

    passo = 4;
    // Numeracao::Corrida goes with the header of this layout, which carries numero's arquivo in
    // columns 390 to 394.
    const PedidoRemessa pedido{QStringLiteral("104"), hoje, Numeracao::Corrida, true};
    NumeroRemessa numero = numeraremessa(common::bnc1(), pedido);

    passo = 7;
    QByteArray corpo;
    int registros = 1;
    const double juros = common::configuracoes().valor(0);
    const double multa = common::configuracoes().percentualmulta;
    const QString cnpj = common::formatacamponumero(common::empresa().cnpjempresa, 14, common::Overflow::Refuse);
    for (int i = 0; i < ListView1->count(); ++i) {
      QTreeWidgetItem* item = ListView1->item(i);
      ListView1->setCurrentItem(item);
      if (item->checkState(0) != Qt::Checked) continue;
      const std::optional<TituloRemessa> t = letituloremessa(common::bnc(), item->text(0), f);
      if (!t) continue;
      // Ends the run before anything is written, even when earlier rows were already built. The
      // client test below only skips its row.
      if (!t->titulo) {
        common::exibemensagem(t->codigo + QStringLiteral("Esta Cobrança esta Sem o Nosso Número Verifique o Contas a Receber!! "));
        return;
      }
      const std::optional<SacadoRemessa> s = lesacado(common::bnc(), t->codigocliente);
      // A missing tipo compares unequal to both 0 and 1, so it is skipped as well. Passing this
      // line is what allows cgc to be dereferenced below; bairro, cep, cidade and estado may still
      // be absent.
      if (!s || !s->cgc || !s->nome || !s->endereco || (s->tipo != 0 && s->tipo != 1)) continue;
      try {
        if (!t->vencimento || !t->emissao || !t->valor)
          throw ValorRecusado(QStringLiteral("A conta %1 não tem vencimento, emissão ou valor").arg(t->codigo));
        const QDate vencimento = t->vencimento->date();
        const QString documento = documentosacado(*s->cgc);
        RegistroRemessa r;
        // The title number is filled to 15 digits and then loses its first one, so 123 becomes
        // 00000000000123. The fine is written in whole currency units: 1,234.00 at 2 percent is
        // 24.68, rounded to 25. The date in columns 352 to 357 is the day after the due date, so
        // 31 March gives 1 April. With protest unticked the days field holds 05.
        r.texto(1, 3, QStringLiteral("102"), {})
            .numero(4, 17, cnpj, {})
            .numero(18, 21, conta.agencia, {})
            .numero(22, 27, conta.convenio, {})
            .numero(28, 31, QStringLiteral("2000"), {})
            .texto(32, 56, t->codigo, QStringLiteral("Código da conta"))
            .numero(57, 59, QStringLiteral("149"), {})
            .numero(60, 73, numerico(*t->titulo, 15, QStringLiteral("Nosso número")).right(14), QStringLiteral("Nosso número"))
            .brancos(74, 76)
            .texto(77, 106, mensagem, {})
            .numero(107, 110, QStringLiteral("0101"), {})
            .texto(111, 120, t->codigo.left(10), {})
            .numero(121, 126, ddmmaa(vencimento), {})
            .numero(127, 139, centavos(*t->valor), QStringLiteral("Valor"))
            .numero(140, 147, QStringLiteral("10400000"), {})
            .texto(148, 150, t->codigo.contains(QLatin1String("NFES")) ? QStringLiteral("DSN") : QStringLiteral("01N"), {})
            .numero(151, 156, ddmmaa(t->emissao->date()), {})
            .numero(157, 160, QStringLiteral("0100"), {})
            .numero(161, 173, centavos(*t->valor * juros / 100.0), QStringLiteral("Juros por dia"))
            .numero(174, 179, ddmmaa(vencimento), {})
            .numero(180, 218, 0, {})
            .numero(219, 220, s->tipo == 0 ? QStringLiteral("02") : QStringLiteral("01"), {})
            .texto(221, 234, documento, {})
            .texto(235, 274, alfa(s->nome, 40), {})
            .texto(275, 314, alfa(s->endereco, 40), {})
            .texto(315, 326, alfa(s->bairro, 12), {})
            .texto(327, 334, s->cep ? common::formatacamponumero(*s->cep, 8) : QString(), {})
            .texto(335, 349, alfa(s->cidade, 15), {})
            .texto(350, 351, alfa(s->estado, 2), {})
            .numero(352, 357, ddmmaa(vencimento.addDays(1)), {})
            .numero(358, 367, QString::number((*t->valor * multa / 100.0).rounded(0).raw() / db::Money::Scale), QStringLiteral("Multa"))
            .brancos(368, 389)
            .numero(390, 391, QStringLiteral("00"), {})
            .numero(392, 393, pro->isChecked() ? Combo1->currentText().left(2) : QStringLiteral("05"), QStringLiteral("Dias de protesto"))
            .numero(394, 394, QStringLiteral("1"), {})
            .numero(395, 400, registros + 1, {});
        corpo += textoremessa(r.linha());
        // Reached only when the line was added, so the sequence stays unbroken after a refusal.
        ++registros;
      } catch (const ValorRecusado& e) {
        recusalinha(e.texto());
      }
    }

    passo = 8;
    // The trailer takes the next sequence number: 4 after a header and two details.
    corpo += trailerremessa(++registros);
    // The header is built inside the callback because the file number comes from the NumeroRemessa
    // passed to it.
    escreveremessa(common::bnc1(), pedido, numero, pastaremessa, 5, QStringLiteral(".txt"),
                   [&](const NumeroRemessa& n) { return cabecalho104(conta, hoje, n.arquivo); }, corpo);
    relearquivos();
    // Reached only when the writing and the reread raised nothing.
    common::exibemensagem(QStringLiteral("PRONTO!"));
  } catch (const ValorRecusado& e) {
    common::exibemensagem(e.texto());
  } catch (const std::exception& e) {
    falharemessa(e, passo, QStringLiteral("erln1"), QStringLiteral("Ocorreu o erro: %1 na linha: %2"));
  }
}

}  // namespace finance
