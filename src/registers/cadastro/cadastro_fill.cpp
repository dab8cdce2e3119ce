// The client register: the current row of rsclientes into the form.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/shared.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_record.h"
#include "registers/portal_account.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace registers {
namespace {

// A stored value as the boxes show it: text as stored, numbers with "."
// as the decimal point (what the save reads back), dates day/month/year.
QString textode(const QVariant& v) {
  // A null gives an empty text; callers that want another default test for null themselves before
  // coming here.
  if (db::isNull(v)) return {};
  // A time of exactly midnight counts as no time at all: 5 March 2024 00:00:00 shows as
  // 05/03/2024, while the same day at 14:30 shows as 05/03/2024 14:30:00.
  if (v.metaType() == QMetaType::fromType<QDateTime>() || v.metaType() == QMetaType::fromType<QDate>()) {
    const QDateTime d = db::toDateTime(v);
    return d.time() == QTime(0, 0) ? d.date().toString(QStringLiteral("dd/MM/yyyy"))
                                   : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  }
  // Fifteen significant digits drop the binary noise of a double: 0.1 + 0.2 shows as 0.3, not
  // 0.30000000000000004.
  if (v.metaType() == QMetaType::fromType<double>() || v.metaType() == QMetaType::fromType<float>())
    return QString::number(v.toDouble(), 'g', 15);
  return db::toText(v);
}

// A check box's truth: a true bit or any number but zero.
bool verdade(const QVariant& v) {
  // The stored type decides the reading: a bit is taken as it is, a text goes through db::toFlag,
  // and the rest is compared with zero, so -1 ticks the box just as 1 does.
  if (v.metaType() == QMetaType::fromType<bool>()) return v.toBool();
  if (v.metaType() == QMetaType::fromType<QString>()) return db::toFlag(v);
  return db::toDouble(v) != 0;
}

}  // namespace

// Selects the entry of lista that stands for valor. With porcodigo an entry matches on its first
// five characters, so a stored 00012 finds an entry beginning with 00012, but a stored 12 does
// not. Without it the whole text must be equal, including case. The first match wins.
void cadastro::selecionalista(QComboBox& lista, const QVariant& valor, bool porcodigo) {
  // Entries added by an earlier call carry true as their item data and are taken out first, so one
  // client's odd value does not stay in the list for the next. Counting down keeps the remaining
  // indexes valid while items are removed.
  for (int i = lista.count() - 1; i >= 0; --i)
    if (lista.itemData(i).toBool()) lista.removeItem(i);
  // Null selects the first entry; an empty list is left without a selection.
  if (db::isNull(valor)) {
    if (lista.count() > 0) lista.setCurrentIndex(0);
    return;
  }
  const QString v = db::toText(valor);
  for (int i = 0; i < lista.count(); ++i) {
    const QString entrada = lista.itemText(i);
    if ((porcodigo ? entrada.left(5) : entrada) == v) {
      lista.setCurrentIndex(i);
      return;
    }
  }
  // No entry holds it: the value itself is shown (and saved again as it is),
  // never the choice of the client shown before.
  lista.addItem(v, true);
  // The added entry is the last one, so its index is the new count less one.
  lista.setCurrentIndex(lista.count() - 1);
}

// Copies the current row into the form column by column. passo holds the number of the step under
// way, and the handler at the end reports it, so it has to be set before the read it stands for.
// The loop over colunasdaficha runs last because it compares the row's nulls with what the filled
// boxes now show.
void cadastro::preenchercli() {
  db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsclientes"));
  // A failure in the snapshot or in the audit entry, before the first box, is reported as step 20.
  int passo = 20;
  try {
    // With no current row the form is left as it is, and no audit entry is written.
    if (!rs.isOpen() || rs.eof() || rs.bof()) return;
    // The client's code and the row as loaded are handed to tela_ before a box is touched; the
    // defaults shown for nulls are added to tela_.row at the end.
    tela_.loaded(rs[QStringLiteral("CODIGO DO CLIENTE")].text(), db::loadedRow(rs));
    security::gravaevento(security::usuario().usuariologado, QStringLiteral("Consultou o Cliente ") + rs[0].text(), windowTitle(),
                          QStringLiteral("False"));
    // Fills box i from one column, with nulo shown for a null. Column names go through fromUtf8
    // because several carry accents, such as ENDEREÇO, and would not match if read as Latin-1.
    auto caixa = [&](int p, const char* coluna, int i, const QString& nulo = {}) {
      passo = p;
      const QVariant v = rs.value(QString::fromUtf8(coluna));
      escreve(i, db::isNull(v) ? nulo : textode(v));
    };
    // The same for a line edit passed directly instead of by box number.
    auto linha = [&](int p, const char* coluna, QLineEdit* e, const QString& nulo = {}) {
      passo = p;
      const QVariant v = rs.value(QString::fromUtf8(coluna));
      e->setText(db::isNull(v) ? nulo : textode(v));
    };
    auto marca = [&](int p, const char* coluna, QCheckBox* c) {
      passo = p;
      c->setChecked(verdade(rs.value(QString::fromUtf8(coluna))));
    };
    caixa(40, "CLIENTE", 1);
    caixa(50, "ATIVO", 2);
    passo = 60;
    // CODIGO ANTIGO is matched on the entry's whole text; VENDEDOR further down is matched on its
    // five-character code.
    selecionalista(*Combo1, rs.value(QStringLiteral("CODIGO ANTIGO")), false);
    passo = 160;
    // An unset flag is a consult-only account to the portal.
    Check3->setChecked(acessorestrito(rs.value(QStringLiteral("VELMORArestrito"))));
    marca(190, "perdido", ch);
    linha(240, "SENHAVELMORA", Text2);
    linha(250, "USUARIOVELMORA", Text1);
    linha(260, "EMPRESAVELMORA", Text3);
    caixa(270, "RESPONSAVEL", 3);
    caixa(280, "ENDEREÇO", 4);
    caixa(290, "BAIRRO", 5);
    caixa(300, "ESTADO", 7);
    caixa(310, "CIDADE", 6);
    caixa(320, "CEP", 8);
    caixa(330, "DDD 1", 27);
    caixa(340, "TELEFONE 1", 9);
    caixa(350, "RAMAL", 22);
    caixa(360, "descricao nat juridica", 32);
    caixa(370, "Descricao Cnae", 33);
    caixa(380, "nome Fantasia", 53);
    caixa(390, "Data Abertura", 52);
    caixa(400, "TIPO EMPRESA", 30);
    caixa(410, "Data pesquisa", 54);
    caixa(420, "situacao cadastral", 55);
    passo = 430;
    {
      // The country is written as free text into the combo's edit field, so it need not be one of
      // the entries. A null shows PaisBrasil.
      const QVariant pais = rs.value(QStringLiteral("pais"));
      Combo2->setEditText(db::isNull(pais) ? PaisBrasil : textode(pais));
    }
    passo = 440;
    selecionalista(*C, rs.value(QStringLiteral("FONTE")), false);
    caixa(540, "ANIVERSARIO RESPONSAVEL", 11);
    caixa(550, "CGC", 12);
    passo = 560;
    {
      // A null CNPJ FAT is replaced by the client's CGC. The test is for null, so a stored empty
      // text stays empty. The step moves to 590 before the fallback is read.
      const QVariant fat = rs.value(QStringLiteral("CNPJ FAT"));
      passo = 590;
      escreve(57, textode(db::isNull(fat) ? rs.value(QStringLiteral("CGC")) : fat));
    }
    caixa(610, "INCESTAT", 13);
    caixa(620, "DATA ATUALIZACÃO", 14);
    // A null month shows 0, as do the null payment terms and the null limit below.
    caixa(630, "MES ORCAMENTO", 15, QStringLiteral("0"));
    passo = 640;
    selecionalista(*c1, rs.value(QStringLiteral("VENDEDOR")), true);
    linha(720, "PRAZO DE PAGAMENTO", M[29], QStringLiteral("0"));
    linha(730, "PRAZO DE PAGAMENTO 1", M[30], QStringLiteral("0"));
    linha(740, "PRAZO DE PAGAMENTO 2", M[31], QStringLiteral("0"));
    linha(750, "DESCONTO", M[25]);
    caixa(760, "RAMO ATIVIDADE", 17);
    caixa(770, "OBS", 18);
    caixa(780, "ULTIMO ORÇAMENTO", 31);
    caixa(790, "topico", 56);
    passo = 800;
    {
      // ULTIMOanotopico is read when ULTIMOano is null; otherwise ULTIMOano wins, even if the
      // other column holds a value too.
      const QVariant ano = rs.value(QStringLiteral("ULTIMOano"));
      passo = 830;
      escreve(26, textode(db::isNull(ano) ? rs.value(QStringLiteral("ULTIMOanotopico")) : ano));
    }
    caixa(850, "ENDEREÇO E MAIL", 51);
    caixa(860, "ENDERECO DE COBRANÇA", 19);
    caixa(870, "BAIRRO DE COBRANCA", 43);
    caixa(880, "CIDADE DE COBRANCA", 44);
    caixa(890, "ESTADO DE COBRANCA", 45);
    caixa(900, "CEP DE COBRANÇA", 34);
    caixa(910, "PAGINA DO GUIA DE COBRANÇA", 35);
    caixa(920, "ENDERECO DE ENTREGA", 42);
    caixa(930, "BAIRRO DE ENTREGA", 36);
    caixa(940, "CIDADE DE ENTREGA", 37);
    caixa(950, "ESTADO DE ENTREGA", 38);
    caixa(960, "CEP DE ENTREGA", 39);
    caixa(970, "PAGINA DO GUIA DE ENTREGA", 40);
    caixa(980, "PAGINA DO GUIA DO ENDERECO", 41);
    caixa(990, "CONTRATO", 46);
    caixa(1000, "codigo municipio", 10);
    caixa(1010, "numero", 16);
    caixa(1020, "complemento", 20);
    caixa(1030, "insc municipal", 24);
    linha(1040, "limite", MaskEdBox1, QStringLiteral("0"));
    linha(1050, "classificacao", Text5);
    linha(1060, "situacao", Text6);
    caixa(1070, "suframa", 25);
    marca(1080, "reteriss", Check2);
    marca(1130, "vendor", Check4);
    passo = 1180;
    {
      // Both 1 and -1 choose op[0]. Null is taken as 0 and, like the remaining numbers, chooses
      // op[1].
      const QVariant tipo = rs.value(QStringLiteral("TIPO"));
      const qint64 n = db::isNull(tipo) ? 0 : db::toInteger(tipo);
      if (n == 1 || n == -1)
        op[0]->setChecked(true);
      else
        op[1]->setChecked(true);
    }
    // The defaults the boxes show for the client's NULLs (a list's first
    // entry, 0, the country, the portal's consult-only tick): saved still
    // showing them, those columns are no change of the user's.
    for (const GravacaoCliente::Coluna& c : colunasdaficha(ficha()).colunas)
      if (db::isNull(rs.value(c.nome))) tela_.row.shows(c.nome, c.valor);
  } catch (const std::exception& e) {
    // An exception without a number of its own is shown as error 5: a plain one while reading CEP
    // gives "Erro 5 na Linha: 320" and its text. The fill stops at that step.
    const auto* numerado = dynamic_cast<const platform::NumberedError*>(&e);
    ui::dialogs().msgBox(
        QStringLiteral("Erro %1 na Linha: %2 - %3").arg(numerado ? numerado->number() : 5).arg(passo).arg(platform::errorText(e)),
        ui::vbOKOnly | ui::vbExclamation, common::shared().titulomsg);
  }
}

}  // namespace registers
