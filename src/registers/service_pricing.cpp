/*
 * Keeps the services ticked on a line and their price in step with the form's boxes. VERIFICA is
 * the entry: it finds the form from the code box, opens the kinds and the product's service row,
 * then adds a service, removes one through retiraabreviatura, or starts the line as a new item.
 * The results live in the shared textoaux, custoservicos and indiceaux, so the calls build on one
 * another. The two functions at the end stand apart, one rewording a description and the other
 * numbering new rows.
 */
#include "registers/service_pricing.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_registry.h"
#include "registers/register_values.h"

namespace registers {
namespace {

constexpr int kObjetoInvalido = 438;
constexpr int kTiposIncompativeis = 13;

struct Tipo {
  int posicao;        // of the abbreviation in [TIPOS DE SERVICOS]
  const char* preco;  // price column of SERVICOS
  const char* custo;  // cost column added to the cost box, or none
};

// The abbreviations stand at the odd positions, so position 3 leads to VALOR 2 and VALOR DE CUSTO.
// Positions 7 and 9 have no cost column, and code using custo must test for null.
constexpr Tipo kTipos[] = {
    {1, "VALOR 1", "CUSTO INSPECAO"}, {3, "VALOR 2", "VALOR DE CUSTO"}, {5, "VALOR 3", "CUSTO TESTE"},
    {7, "VALOR 4", nullptr},          {9, "VALOR 5", nullptr},          {11, "VALOR 6", "CUSTO Troca"},
};

const Tipo* tipoDe(int posicao) {
  for (const Tipo& t : kTipos)
    if (t.posicao == posicao) return &t;
  return nullptr;
}

template <class W>
W& controle(const ui::FormBase& form, const char* nome) {
  W* c = form.control<W>(QString::fromLatin1(nome));
  if (!c)
    throw platform::NumberedError(
        kObjetoInvalido, QStringLiteral("O formulário %1 não tem o controle %2").arg(form.objectName(), QLatin1String(nome)));
  return *c;
}

// Compares whole tokens, so Rec is not found inside Recarga; -1 means absent.
qsizetype tokenDe(const QStringList& tokens, const QString& abreviatura) {
  for (qsizetype i = 0; i < tokens.size(); ++i)
    if (tokens[i].compare(abreviatura, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The number in a cost box, in the Brazilian form the box shows.
db::Money numeroDe(const QLineEdit& caixa) {
  const auto v = db::Money::parseLocal(caixa.text().trimmed());
  if (!v) throw platform::NumberedError(kTiposIncompativeis, QStringLiteral("Tipos incompatíveis"));
  return *v;
}

// Zeros are cut only after a decimal point: 12.50 becomes 12,5 and 30.00 becomes 30, while a plain
// 100 keeps its zeros.
QString textoDe(db::Money v) {
  QString t = v.toString();
  if (t.contains(u'.')) {
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
  }
  return t.replace(u'.', u',');
}

}  // namespace

void retiraabreviatura(const QString&, const QString&, const QString& abreviatura, int, const QString&, db::Money custo) {
  common::Shared& s = common::shared();
  QStringList tokens = s.textoaux.split(u'/');
  const qsizetype i = tokenDe(tokens, abreviatura);
  if (i < 0) return;
  // Only a positive price is taken off; a null price arrives here as zero. Removing Rec at 45 from
  // Insp/Rec with a total of 75 leaves Insp and 30.
  if (custo > db::Money()) s.custoservicos -= custo;
  tokens.removeAt(i);
  s.textoaux = tokens.join(u'/');
}

void VERIFICA(int modo, int tipo, const QLineEdit& codigo, bool comcusto) {
  common::Shared& s = common::shared();
  // The marks are the boxes of the form that holds the code box, whichever
  // window is active (a tool window over it, a form closing).
  ui::FormBase* form = nullptr;
  for (QWidget* w = codigo.parentWidget(); w && !form; w = w->parentWidget()) form = qobject_cast<ui::FormBase*>(w);
  if (!form) form = ui::forms().formatual();
  if (!form) throw platform::NumberedError(kObjetoInvalido, QStringLiteral("Nenhum formulário ativo"));
  const db::Connection& bnc = common::bnc();

  db::RecordSet& rstiposervico = db::sharedRecordSet(QStringLiteral("rstiposervico"));
  rstiposervico.close();
  rstiposervico.open(bnc, QStringLiteral("SELECT * FROM [TIPOS DE SERVICOS] ORDER BY id"));
  const Tipo* t = tipoDe(tipo);

  db::RecordSet& rsservicos = db::sharedRecordSet(QStringLiteral("rsservicos"));
  abreservico(rsservicos, bnc, codigo.text());
  // A code without a service row changes neither the marks nor the price.
  if (rsservicos.count() > 0) {
    const db::Value marcar = rsservicos[QStringLiteral("MARCAR")];
    // A null MARCAR counts as true and also disables the box.
    if (marcar.isNull() || marcar.toBool()) controle<QWidget>(*form, "ch0").setEnabled(false);

    // The kind's abbreviation and price; a kind without an abbreviation changes nothing.
    db::Value abreviatura;
    if (t && modo != 5) abreviatura = rstiposervico[t->posicao];
    const db::Value preco = t ? rsservicos[QString::fromLatin1(t->preco)] : db::Value();
    if (t) s.indiceaux = qint16(rsservicos.fieldIndex(QString::fromLatin1(t->preco)));

    if (modo == 5) {
      // Set before the boxes are cleared, so an untick that reaches retiraabreviatura meets SIM
      // instead of the old services. The price is zeroed after the loop, which discards whatever
      // the handlers did to it.
      s.textoaux = QStringLiteral("SIM");
      for (const char* nome : {"ch0", "CH1", "CH2", "CH3", "CH4"}) {
        auto& caixa = controle<QAbstractButton>(*form, nome);
        if (caixa.isChecked()) caixa.setChecked(false);  // its handler unticks the service
      }
      s.custoservicos = db::Money();
    } else if (modo == 0) {
      if (!abreviatura.isNull()) {
        const QString a = abreviatura.text();
        retiraabreviatura(a + u'/', u'/' + a, a, 0, QString(), preco.isNull() ? db::Money() : preco.toMoney());
      }
    } else if (!abreviatura.isNull()) {
      const QString a = abreviatura.text();
      // A service already in the list is not added again, so a repeated tick does not charge it
      // twice.
      if (tokenDe(s.textoaux.split(u'/'), a) < 0) {
        if (s.textoaux.isEmpty()) {
          // The first service sets the price instead of adding to it, dropping any remainder of an
          // earlier line.
          if (!preco.isNull()) s.custoservicos = preco.toMoney();
          // A non-null abreviatura implies that t was found, so t needs no test here.
          if (comcusto && t->custo) {
            const db::Value custo = rsservicos[QString::fromLatin1(t->custo)];
            if (!custo.isNull()) {
              auto& caixa = controle<QLineEdit>(*form, "M(7)");
              caixa.setText(textoDe(numeroDe(caixa) + custo.toMoney()));
            }
          }
          // Comes after the cost box, so a box without a number throws before the service enters
          // the list.
          s.textoaux = a;
        } else {
          // With Insp at 30 in the list, ticking Rec at 45 gives Insp/Rec and 75.
          if (!preco.isNull()) s.custoservicos += preco.toMoney();
          s.textoaux += u'/' + a;
        }
      }
    }

    // A form without an OK button is accepted here, unlike the controls fetched through controle.
    if (auto* ok = form->control(QStringLiteral("OK")); ok && ok->isVisible()) ok->setFocus();
  }
}

QString trocarecarga(const QString& texto) {
  static const std::pair<const char*, const char*> kTrocas[] = {
      {"RECARGA", "MANUTENÇÃO"}, {"REC ", "MAN "}, {"REC/", "MAN/"}, {"/REC", "/MAN"}};
  // The order of the table decides, not the place in the text, and the first hit ends the search:
  // Insp/Rec/Teste matches REC/ and becomes Insp/MAN/Teste.
  for (const auto& [de, para] : kTrocas) {
    const QString d = QString::fromUtf8(de);
    const qsizetype i = texto.indexOf(d, 0, Qt::CaseInsensitive);
    if (i >= 0) return QString(texto).replace(i, d.size(), QString::fromUtf8(para));
  }
  return texto;
}

std::optional<qint64> geraproximonumero(const db::Connection& conexao, const QString& tabela, const QString& coluna,
                                        const db::SqlCondition& onde) {
  // The empty answer differs from 1, the number for no matching rows, so callers must test it
  // before use.
  if (!conexao.isOpen()) return std::nullopt;
  return db::next_number(conexao, tabela, coluna, onde);
}

}  // namespace registers
