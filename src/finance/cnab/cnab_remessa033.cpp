// The Santander (033) remittance file: a header, a detail record per ticked
// receivable and the trailer with the count and the total.

#include <QCheckBox>
#include <QComboBox>

#include "common/fixed_fields.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "finance/bank_record.h"
#include "finance/cnab/cnab.h"
#include "finance/remittance_kit.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/list_view.h"

namespace finance {
namespace {

// The cut comes after the formatting, so the width limit holds for the text that goes into the
// record, whatever the formatting did to its length. A text already shorter than largura keeps its
// length.
QString campo(const QString& texto, int largura) { return common::formatacampoalfa(texto, 0).left(largura); }

// Builds the complete first line of the file. It is called twice per run: once before numbering,
// with the result dropped, to find values that are refused, and once by escreveremessa's callback
// for the real file. Both calls need the same convenio and hoje, or the trial would prove nothing
// about the line that is written.
QByteArray cabecalho033(const QString& convenio, const QDate& hoje) {
  RegistroRemessa r;
  // Columns count from 1 and both ends are included, and each field starts right after the one
  // before: the 19 characters of the first text sit in columns 1 to 26, so the next field starts
  // at 27. The closing 1 is the header's own sequence number, which is why details start at 2.
  r.texto(1, 26, QStringLiteral("01REMESSA01COBRANCA"), {})
      .numero(27, 46, convenio, QStringLiteral("Convênio"))
      .texto(47, 76, campo(common::empresa().nomeempresa.trimmed(), 30), {})
      .texto(77, 94, QStringLiteral("033SANTANDER"), {})
      .numero(95, 100, ddmmaa(hoje), {})
      .numero(101, 116, 0, {})
      .brancos(117, 391)
      .numero(392, 400, 1, {});
  // Upper case is applied to the whole joined line, so the company name is covered along with the
  // constants.
  return textoremessa(common::upperWindows1252(r.linha()));
}

// A run stopped at a receivable: the messages told, the file not written.
struct Parada {
  // May be empty: the run then stops with the closing text alone.
  QStringList avisos;
  // Shown after the last aviso. This default serves a client with missing data; a client that
  // cannot be read brings its own text.
  QString fim = QStringLiteral("Linha não foi gerada corretamente.....");
};

}  // namespace

// Works in fixed stages: check the bank and its portfolios, try the shared values in throwaway
// records, take a number, build all details in memory, then write. Nothing reaches escreveremessa
// until the loop has ended, so each early return drops the lines gathered so far. A ValorRecusado
// inside the loop costs one receivable, while a Parada or an unknown client ends the run.
void cnab::geraremessa033() {
  const QString& titulo = common::shared().titulomsg;
  // Tells falharemessa which stage was running, so it has to be raised before a stage starts and
  // not after.
  int passo = 1;
  try {
    padraoarquivos = QStringLiteral("*.rem");
    relearquivos();
    if (!contaslistadas) {
      common::exibemensagem(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"));
      return;
    }
    const db::RecordSet& escolhido = data1->recordset();
    // Null and blank are told apart: a null code opens a message box, while one that is only
    // spaces gets the other message below.
    if (escolhido["CODIGO DA EMPRESA"].isNull()) {
      ui::dialogs().msgBox(QStringLiteral("Entre no cadastro do Banco e digite o campo Código da Empresa!!"), ui::vbExclamation, titulo);
      return;
    }
    if (escolhido["CODIGO DA EMPRESA"].text().trimmed().isEmpty()) {
      common::exibemensagem(QStringLiteral("Preenha o campo Código da Empresa no Cadastro de Bancos e volte aqui"));
      return;
    }
    const db::RecordSet& carteiras = data4->recordset();
    if (!carteiras.isOpen() || carteiras.count() == 0) {
      common::exibemensagem(QStringLiteral("Este Banco não possui Carteiras Disponiveis Volte ao Cadastro de Bancos. Por Favor!"));
      return;
    }
    passo = 5;
    // The same condition serves the bank lookup here and each receivable read in the loop, so both
    // work under one filter.
    const db::SqlCondition f = filtro();
    mostrabanco(*data1, QStringLiteral("033"), f);
    // Taken anew after mostrabanco has worked on data1; the checks on escolhido above concern the
    // bank chosen before that call.
    const db::RecordSet& banco = data1->recordset();
    if (banco.count() == 0) {
      ui::dialogs().msgBox(QStringLiteral("Banco Santander Não Cadastrado!"), ui::vbExclamation, titulo);
      return;
    }
    // The count was tested first, so there is a row to move to, and the fields below are read from
    // the first one.
    data1->recordset().moveFirst();
    // Tests for null only; the texts themselves are tried in the record for columns 384 to 385
    // below.
    if (banco["NUMERO DA CONTA"].isNull() || banco["digitoconta"].isNull()) {
      ui::dialogs().msgBox(QStringLiteral("numero da conta e digito Não preenchidos corretamente favor Retornar e Preencher!!"),
                           ui::vbExclamation, titulo);
      return;
    }
    // Joins the last digit of the account to the last character of its check digit: account
    // 130012345 with digit 7 gives 57. Trimming comes first, as a trailing space would otherwise
    // be taken for the digit.
    const QString complemento = banco["NUMERO DA CONTA"].text().trimmed().right(1) + banco["digitoconta"].text().trimmed().right(1);
    const QString convenio = banco["convenio"].text();
    const QDate hoje = ui::clock().today();
    const QString multa = centavos(db::Money::fromDouble(common::configuracoes().valor(1)));
    // The bank's and the settings' values are checked before the file is numbered.
    try {
      // The returned line is dropped; the call matters only for the ValorRecusado it may throw.
      cabecalho033(convenio, hoje);
      RegistroRemessa r;
      // Puts the fine in the same columns, 79 to 82, that each detail uses, with blanks filling
      // the columns before it. If the detail layout moves, this trial has to move with it.
      r.brancos(1, 78).numero(79, 82, multa, QStringLiteral("Percentual de multa"));
      RegistroRemessa c;
      c.brancos(1, 383).numero(384, 385, complemento, QStringLiteral("Conta e dígito"));
    } catch (const ValorRecusado& e) {
      common::exibemensagem(e.texto());
      return;
    }

    passo = 7;
    const PedidoRemessa pedido{QStringLiteral("033"), hoje, Numeracao::PorDia, false};
    // Asked for only after the trial records passed, so a bad bank value takes no number. The same
    // pedido and this numero are handed to escreveremessa at the end.
    NumeroRemessa numero = numeraremessa(common::bnc1(), pedido);

    passo = 9;
    QByteArray corpo;
    // Starts at 1 because the header is record 1. A detail is numbered registros + 1 and counted
    // only once it is complete.
    int registros = 1;
    db::Money total;
    const double juros = common::configuracoes().valor(0);
    const QString cnpj = common::formatacamponumero(common::empresa().cnpjempresa, 0);
    const int itens = ListView1->count();
    for (int i = 0; i < itens; ++i) {
      QTreeWidgetItem* item = ListView1->item(i);
      // The row at work becomes the current one, so after a stop the list still points at the
      // receivable that caused it.
      ListView1->setCurrentItem(item);
      if (item->checkState(0) != Qt::Checked) continue;
      const std::optional<TituloRemessa> t = letituloremessa(common::bnc(), item->text(0), f);
      if (!t) continue;
      // An unknown client ends the whole run here, outside the try, and the details already built
      // are lost with corpo.
      if (!lesacado(common::bnc(), t->codigocliente)) {
        common::exibemensagem(QStringLiteral("Cliente Não cadastrado.. impossivel continuar"));
        return;
      }
      try {
        // Refusals thrown in this block go to recusalinha, and the loop moves on to the next row.
        // These tests also protect the dereferences in the record below.
        if (!t->titulo) throw ValorRecusado(QStringLiteral("A conta %1 está Sem o Nosso Número").arg(t->codigo));
        if (!t->vencimento || !t->emissao || !t->valor)
          throw ValorRecusado(QStringLiteral("A conta %1 não tem vencimento, emissão ou valor").arg(t->codigo));
        // A receivable without a portfolio gets 019. The field has exactly three columns, so a
        // stored 19 is refused and not padded.
        const QString carteira = t->carteira.value_or(QStringLiteral("019"));
        if (carteira.size() != 3) throw ValorRecusado(QStringLiteral("Carteira da conta não tem 3 posições: ") + carteira);
        RegistroRemessa r;
        // Fills columns 1 to 218, the part that needs no client data; the second chain goes on
        // from 219. Daily interest is the value times juros over 100, so 1,000.00 with juros at
        // 0.2 gives 2.00. The due date is written twice, in 71 to 76 and in 121 to 126.
        r.texto(1, 3, QStringLiteral("102"), {})
            .numero(4, 17, cnpj, QStringLiteral("CNPJ da empresa"))
            .numero(18, 37, convenio, QStringLiteral("Convênio"))
            .adireita(38, 62, t->codigo, QStringLiteral("Código da conta"))
            .numero(63, 70, modulo11(*t->titulo), {})
            .numero(71, 76, ddmmaa(t->vencimento->date()), {})
            .texto(77, 78, QStringLiteral(" 4"), {})
            .numero(79, 82, multa, {})
            .numero(83, 97, 0, {})
            .brancos(98, 101)
            .numero(102, 107, 0, {})
            .texto(108, 110, carteira, {})
            .adireita(111, 120, t->codigo.left(10), {})
            .numero(121, 126, ddmmaa(t->vencimento->date()), {})
            .numero(127, 139, centavos(t->valor->roundedAway(2)), QStringLiteral("Valor"))
            .texto(140, 150, QStringLiteral("0330000001N"), {})
            .numero(151, 156, ddmmaa(t->emissao->date()), {})
            .numero(157, 160, pro->isChecked() ? QStringLiteral("0600") : QStringLiteral("0000"), {})
            .numero(161, 173, centavos(*t->valor * juros / 100.0), QStringLiteral("Juros por dia"))
            .numero(174, 218, 0, {});
        // Reads the client again under the first five characters of the code, so it can come back
        // empty even though the earlier check on the full code passed.
        const std::optional<SacadoRemessa> s = lesacado(common::bnc(), t->codigocliente.left(5));
        if (!s) throw Parada{{}, QStringLiteral("Linha não foi gerada corretamente..")};
        Parada parada;
        if (!s->nome) parada.avisos << QStringLiteral("CLIENTE SEM NOME");
        if (!s->endereco) parada.avisos << QStringLiteral("CLIENTE SEM ENDERECO");
        if (!s->bairro) parada.avisos << QStringLiteral("CLIENTE SEM BAIRRO");
        // A null CEP adds no message here, because the dereference needs a value; the test after
        // the list still stops the run for it.
        if (s->cep && s->cep->trimmed().isEmpty()) parada.avisos << QStringLiteral("CLIENTE SEM CEP");
        if (!s->cidade) parada.avisos << QStringLiteral("CLIENTE SEM CIDADE");
        if (!s->estado) parada.avisos << QStringLiteral("CLIENTE SEM ESTADO");
        // All gaps are gathered before this throw, so the user hears of them together. A null
        // registration or CEP stops the run with the closing text only.
        if (!s->cgc || !s->cep || !parada.avisos.isEmpty()) throw parada;
        // A longer result is cut to eight characters and a shorter one is refused, with the CEP as
        // stored shown in the message.
        const QString cep = common::formatacamponumero(*s->cep, 0).left(8);
        if (cep.size() != 8) throw ValorRecusado(QStringLiteral("CEP do cliente não tem 8 dígitos: ") + *s->cep);
        // Continues the same record at column 219. A missing tipo counts as 0 and gives 02; a
        // value other than 0 gives 01.
        r.numero(219, 220, s->tipo.value_or(0) == 0 ? QStringLiteral("02") : QStringLiteral("01"), {})
            .numero(221, 234, common::formatacamponumero(*s->cgc, 0), QStringLiteral("CPF ou CNPJ do sacado"))
            .texto(235, 274, campo(*s->nome, 40), {})
            .texto(275, 314, common::upperWindows1252(campo(*s->endereco, 40)), {})
            .texto(315, 326, campo(*s->bairro, 12), {})
            .numero(327, 334, cep, {})
            .texto(335, 349, campo(*s->cidade, 15), {})
            .texto(350, 351, common::formatacampoalfa(*s->estado, 0), QStringLiteral("Estado do cliente"))
            .brancos(352, 382)
            .texto(383, 383, QStringLiteral("I"), {})
            .numero(384, 385, complemento, {})
            .brancos(386, 391)
            .numero(392, 393, pro->isChecked() ? Combo1->currentText() : QStringLiteral("00"), QStringLiteral("Dias de protesto"))
            .brancos(394, 394)
            .numero(395, 400, registros + 1, {});
        // Line, count and total change together, and only after both halves of the record were
        // accepted. A refused receivable therefore leaves no gap in the sequence and adds nothing
        // to the total.
        corpo += textoremessa(r.linha());
        ++registros;
        total += *t->valor;
      } catch (const Parada& p) {
        for (const QString& a : p.avisos) ui::dialogs().msgBox(a, ui::vbExclamation, titulo);
        ui::dialogs().msgBox(p.fim, ui::vbExclamation, titulo);
        return;
      } catch (const ValorRecusado& e) {
        recusalinha(e.texto());
      }
    }

    passo = 10;
    // Counts the trailer itself, and the result serves as both record count and sequence number:
    // with two details registros is 3 here and becomes 4.
    ++registros;
    RegistroRemessa trailer;
    trailer.texto(1, 1, QStringLiteral("9"), {})
        .numero(2, 7, registros, {})
        .numero(8, 20, centavos(total.roundedAway(2)), QStringLiteral("Total"))
        .numero(21, 394, 0, {})
        .numero(395, 400, registros, {});
    corpo += textoremessa(trailer.linha());
    // The callback ignores the number it receives, since this header has no field for one; it
    // builds the same line that the trial accepted.
    escreveremessa(common::bnc1(), pedido, numero, pastaremessa, 2, QStringLiteral(".REM"),
                   [&](const NumeroRemessa&) { return cabecalho033(convenio, hoje); }, corpo);
    passo = 11;
    relearquivos();
  } catch (const ValorRecusado& e) {
    // Catches refusals raised outside the loop, such as one from the trailer's total.
    common::exibemensagem(e.texto());
  } catch (const std::exception& e) {
    falharemessa(e, passo, QStringLiteral("viva"), QStringLiteral("Ocorreu o erro %1 na linha%2"));
  }
}

}  // namespace finance
