// A saved note back on the form: the header row rsnotas stands on, box by
// box, then the stretches of pedidos_reload_tail.cpp.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/shared.h"
#include "company/numeros.h"
#include "fiscal/item_row_record.h"
#include "fiscal/ibscbs_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/shared_record_sets.h"

namespace fiscal {
namespace {

// A term box shows "0" for null.
const QString Zero = QStringLiteral("0");

// The note total beside "R$ "; null as zero.
QString valoremreais(const db::Value& v) { return emreais(v.isNull() ? db::Money() : v.toMoney()); }

// Selects the entries one after another up to the first equal to the
// stored value: its whole text, or (pelocodigo) the number its first
// character gives. Null selects the first entry; with none equal the last
// stays selected.
void procuraentrada(QComboBox* combo, const db::Value& v, bool pelocodigo) {
  if (v.isNull()) {
    combo->setCurrentIndex(0);
    return;
  }
  for (int i = 0; i < combo->count(); ++i) {
    combo->setCurrentIndex(i);
    const QString entrada = combo->currentText();
    if (pelocodigo ? company::numeroinicial(entrada.left(1)) == v.toDouble() : entrada == v.text()) return;
  }
}

}  // namespace

void pedidos::Remonta() {
  common::Shared& s = common::shared();
  const db::RecordSet& n = db::sharedRecordSet(QStringLiteral("rsnotas"));
  escreve(49, QString());
  CM->setEnabled(true);
  if (n.eof()) {
    notanatela_.opened(texto(11));
    itensdanota(*Movimentos, texto(11), s.tiponota);
  } else {
    Label2->setText(QStringLiteral("Nota Fechada"));
    Label2->show();
    estado.notacarregada = true;
    notanatela_.loaded(textoguardado(n["NUMERO DA NOTA"]), db::loadedRow(n));
    remontacabecalho(n);
    if (s.tiponota == 3 || s.tiponota == 5) remontaeletronica(n);
    if (s.tiponota == 4) Combo5->setCurrentIndex(0);
    if (s.tiponota == 2 || s.tiponota == 4) remontaservico(n);
    remontatotais(n);
    remontaparcelas(n);
    remontafiscal(n);
    remontacaixas(n);
    if (s.tiponota == 4) remontaretencoes(n);
    remontaitens(n);
  }
  // What the customer pays, as the totals show it.
  mostraibscbs(dinheirodacaixa(29), ibscbsdanota(dinheirodacaixa(24), false));
  verificaisento();
  if (!n.eof()) {
    // The lists show an entry for a value none of them holds (the first
    // for a NULL, the series box its first series, the purchaser's kind as
    // the client's registration gives it): while they show it, the column
    // is no change of the user's.
    const auto codigo = [](const QComboBox* c) { return int(company::numeroinicial(c->currentText().left(1))); };
    const std::pair<const char*, QVariant> mostrados[] = {
        {"cstipi", cstipi->currentText()},
        {"cstpis", cstpis->currentText()},
        {"indFinal", codigo(Combo10)},
        {"indPres", codigo(Combo11)},
        {"indIEDest", Combo12->currentText().left(1)},
        {"serienfe", Combo5->currentText()},
        {"serienfse", Combo5->currentText()},
        {"motivosubst", Combo15->currentText().left(20)}};
    for (const auto& [coluna, valor] : mostrados) notanatela_.row.shows(QString::fromLatin1(coluna), valor);
  }
  s.etapa = 0;
}

void pedidos::remontacampos(const db::RecordSet& n, std::initializer_list<CampoNota> campos) {
  for (const CampoNota& c : campos) {
    const db::Value v = n[c.coluna];
    if (c.caixa == Caixa::Parcela)
      m[c.indice]->setText(textoparcela(v.isNull() ? db::Money() : v.toMoney()));
    else if (c.caixa == Caixa::Mascara)
      m[c.indice]->setText(textodacaixa(v, c.indice));
    else
      escreve(c.indice, c.caixa == Caixa::Prazo ? textoguardado(v, Zero) : textoguardado(v));
  }
}

void pedidos::remontacabecalho(const db::RecordSet& n) {
  using enum Caixa;
  remontacampos(n, {{Texto, 0, "CODIGO PEDIDO"}, {Texto, 1, "DATA EMISSAO"}});
  const QString vendedor = textoguardado(n["VENDEDOR"]);
  escreve(4, vendedor);
  escreve(11, textoguardado(n["NUMERO DA NOTA"]));
  // A code of another client runs the client's rule, which puts the
  // quote's salesman into t(4): the note keeps the one it was saved with.
  escreve(2, textoguardado(n["CODIGO DO CLIENTE"]));
  escreve(4, vendedor);
  remontacampos(n, {{Texto, 13, "CPOF"},
                    {Texto, 29, "NATUREZA"},
                    {Mascara, 1, "BASE CALCULO ICMS"},
                    {Mascara, 0, "VALOR ICMS"},
                    {Mascara, 4, "BASE CALCULO ICMS SUBST"},
                    {Mascara, 3, "VALOR DO ICMS SUBST"},
                    {Mascara, 5, "VALOR TOTAL DOS PRODUTOS"}});
}

void pedidos::remontaeletronica(const db::RecordSet& n) {
  // The series box always shows its first series.
  Combo5->setCurrentIndex(0);
  // An NFC-e's cash handed over and its change.
  if (common::shared().tiponota == 5) {
    remontacampos(n, {{Caixa::Mascara, 77, "valor recebido"}});
    mostratroco();
  }
  procuraentrada(cstipi, n["cstipi"], false);
  procuraentrada(cstpis, n["cstpis"], false);
  procuraentrada(Combo10, n["indFinal"], true);
  procuraentrada(Combo11, n["indPres"], true);
  procuraentrada(Combo12, n["indIEDest"], true);
}

void pedidos::remontaservico(const db::RecordSet& n) {
  const bool rps = common::shared().tiponota == 4;
  const db::Value retido = n["issretido"];
  m[9]->setText(textodacaixa(n["VALOR DO ISS"], 9));
  if (!retido.isNull()) m[45]->setText(retido.toBool() ? zerodacaixa(45) : textodacaixa(n["valorissretido"], 45));

  Label14[35]->setText(textoguardado(n["numeronfse"]));
  const db::Value verificacao = n["codigoverificacao"];
  Label14[37]->setText(textoguardado(verificacao));
  if (rps && !verificacao.isNull()) idanfe->setEnabled(true);
  escreve(83, textoguardado(n["data autorizacao"]));

  const db::Value cancelamento = n["DATA CANCELAMENTO"];
  if (!cancelamento.isNull()) {
    if (rps) {
      escreve(63, textoguardado(cancelamento));
      CAncelarnf->setEnabled(false);
      CommandXPFree18->setEnabled(false);
    } else {
      escreve(84, textoguardado(cancelamento));
    }
    t[63]->setEnabled(false);
    idanfe->setEnabled(true);
    CAncelarnf->setEnabled(false);
    habilitaenviarrps(false);
  } else {
    escreve(63, QString());
    escreve(84, QString());
    idanfe->setEnabled(true);
    CAncelarnf->setEnabled(true);
  }
  // A batch the city returned a protocol for is not sent again.
  habilitaenviarrps(n["PROTOCOLO"].text().isEmpty());
}

void pedidos::remontatotais(const db::RecordSet& n) {
  using enum Caixa;
  const int tipo = common::shared().tiponota;
  if (tipo != 2 && tipo != 4) remontacampos(n, {{Mascara, 9, "VALOR DO ISS"}});
  remontacampos(n, {{Mascara, 11, "VALOR DO FRETE"},
                    {Mascara, 12, "VALOR DO SEGURO"},
                    {Mascara, 13, "OUTRAS DESP ACESSORIAS"},
                    {Mascara, 14, "VALOR TOTAL IPI"},
                    {Mascara, 15, "VALOR TOTAL DA NOTA"}});
  const db::Value total = n["VALOR TOTAL DA NOTA"];
  l1->setText(valoremreais(total));
  Label9->setText(valoremreais(total));
  remontacampos(n, {{Mascara, 10, "VALOR TOTAL DOS SERVICOS"}});
  if (tipo == 4) remontacampos(n, {{Mascara, 57, "VALOR TOTAL DOS SERVICOS"}});
  remontacampos(n, {{Texto, 6, "TRANSPORTADORA"}});
  l[10]->setText(textoguardado(n["NOME TRANSPORTADORA"]));
  remontacampos(n, {{Texto, 8, "PLACA DO VEICULO"}, {Texto, 5, "UF DA PLACA"}});

  // Freight by the issuer selects "Emitente" and runs its click; any other
  // value clears it and leaves "Destinatário" as it was.
  if (n["FRETE POR CONTA"].text().trimmed() == QLatin1String("1")) {
    if (op[2]->isChecked())
      op_Click(2);
    else
      op[2]->setChecked(true);
  } else if (op[2]->isChecked()) {
    op[2]->setAutoExclusive(false);
    op[2]->setChecked(false);
    op[2]->setAutoExclusive(true);
  }

  remontacampos(n, {{Prazo, 12, "CONDICOES DE PAGAMENTO 1"},
                    {Parcela, 18, "VALOR DA PRIMEIRA"},
                    {Prazo, 7, "CONDICOES DE PAGAMENTO 2"},
                    {Parcela, 19, "VALOR DA SEGUNDA"},
                    {Prazo, 9, "CONDICOES DE PAGAMENTO 3"},
                    {Parcela, 21, "VALOR DA TERCEIRA"},
                    {Texto, 3, "DATA SAIDA"},
                    {Mascara, 17, "DESCONTO NEGOCIADO"},
                    {Texto, 28, "QUANTIDADE"},
                    {Texto, 22, "ESPECIE"},
                    {Texto, 23, "MARCA"},
                    {Texto, 24, "NUMERO"},
                    {Texto, 25, "PESO BRUTO"},
                    {Texto, 26, "PESO LIQUIDO"},
                    {Texto, 27, "NUMERO NOTACLIENTE"},
                    {Texto, 14, "SERIE"},
                    {Mascara, 20, "VALOR"},
                    {Texto, 15, "DATA DA SAIDA"}});

  // The remarks: the first column replaces the box's text, the others add
  // a line each. An empty column adds no line: the saver writes them empty,
  // and a line break each would pile up at every reload and save.
  const db::Value observacoes = n["OBSERVAÇÕES"];
  if (!observacoes.isNull()) escreve(16, observacoes.text());
  for (const char* coluna : {"OBSERVAÇÕES 1", "OBSERVAÇÕES 2", "OBSERVAÇÕES 3", "OBSERVAÇÕES 4"}) {
    const QString linha = n[coluna].text();
    if (!linha.isEmpty()) escreve(16, texto(16) + QStringLiteral("\r\n") + linha);
  }
}

void pedidos::remontaparcelas(const db::RecordSet& n) {
  using enum Caixa;
  remontacampos(n, {{Texto, 17, "NOSSO PEDIDO"},
                    {Texto, 18, "SEU PEDIDO"},
                    {Texto, 34, "NUMERO NOTACLIENTE 2"},
                    {Texto, 36, "SERIE 2"},
                    {Mascara, 2, "VALOR 2"},
                    {Texto, 35, "DATA DA SAIDA 2"},
                    {Texto, 37, "NUMERO NOTACLIENTE 3"},
                    {Texto, 39, "SERIE 3"},
                    {Mascara, 22, "VALOR 3"},
                    {Texto, 38, "DATA DA SAIDA 3"},
                    {Texto, 40, "CONDICOES DE PAGAMENTO 4"},
                    {Parcela, 23, "VALOR DA QUARTA"},
                    {Mascara, 24, "VALOR DESCONTO PECAS"},
                    {Mascara, 25, "VALOR DESCONTO SERVICOS"}});
  for (int k = 5; k <= 10; ++k) {
    const db::Value v = n[QStringLiteral("valparc%1").arg(k)];
    m[valorparcela[size_t(k - 1)]]->setText(textoparcela(v.isNull() ? db::Money() : v.toMoney()));
  }
  for (int k = 1; k <= 10; ++k) escreve(69 + k, textoguardado(n[QStringLiteral("venc%1").arg(k)]));
  for (int k = 5; k <= 10; ++k) escreve(diasparcela[size_t(k - 1)], textoguardado(n[QStringLiteral("parcela%1").arg(k)]));
  // Both sets of withheld taxes show the note's: the saver keeps the one
  // of the note's type.
  for (const std::array<int, 4>& caixas : {std::array<int, 4>{26, 27, 28, 30}, std::array<int, 4>{58, 59, 60, 61}}) {
    int i = 0;
    for (const char* coluna : {"PIS", "COFINS", "CSLL", "IRRF"}) {
      const int caixa = caixas[size_t(i++)];
      m[caixa]->setText(textodacaixa(n[coluna], caixa));
    }
  }
}

}  // namespace fiscal
