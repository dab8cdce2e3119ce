#pragma once
// The system settings row (table MULTAS of catalog SENHAS) apart from the
// settings form: the row the table is delivered with, the reading of the
// row with each setting's default, and its save, which checks every value
// before it writes the settings its user changed, then brings the
// in-memory copy (configuracao) and the audit log up to date.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "platform/db/row_version.h"

namespace security {
struct Direitos;
}

namespace company {

// The settings as they are edited: per column of MULTAS (without regard
// to case) a number, or the text of one as typed in the station's format,
// a switch or a text. A release password is given as typed and kept as its
// hash; an empty one keeps the stored one.
class Configuracao {
 public:
  bool tem(const QString& coluna) const { return valores_.contains(coluna.toLower()); }
  QVariant valor(const QString& coluna) const { return valores_.value(coluna.toLower()); }
  QString texto(const QString& coluna) const;
  bool ligado(const QString& coluna) const { return valor(coluna).toBool(); }
  void define(const QString& coluna, const QVariant& valor) { valores_.insert(coluna.toLower(), valor); }

  // The row as leconfiguracao read it (platform/db/row_version.h), or a
  // row not stored for a table that held none: a save writes over it only
  // the settings changed since. None: the save writes every setting given
  // over the row as its record set read it.
  std::optional<db::LoadedRow> lido;

 private:
  QHash<QString, QVariant> valores_;
};

// The reference row the table is delivered with: every setting at its
// default (numbers 0 where none is given, switches off); release passwords
// and texts without a default stay null.
QStringList colunaspadrao();
QVariantList linhapadrao();

// Opens the shared record set rsmultas on the settings row and gives its
// settings, a null column read as its default (numbers as numbers) and an
// address of bank slips that is null or blank as the installation's; a
// column the row lacks is left out, and so are the release passwords. Sets
// auditaremail from its column. Nothing when the table holds no row or
// cannot be read. The row read is kept in `lido`.
std::optional<Configuracao> leconfiguracao();

enum class RecusaConfiguracao {
  Nenhuma,
  DigitosNota,        // numero nota above 10
  DigitosPatrimonio,  // patrimonio above 18
  SemDireitoGravar,   // no row yet and no right to save
  SemDireitoAlterar,  // a row and no right to alter
  ValorInvalido,      // a value that cannot go into its column: `coluna` at `passo`
  Falha,              // the database refused at `passo`, error `numero`
  Conflito,           // the row read changed where its user changed it, or was deleted: `conflito` tells
};

struct ResultadoConfiguracao {
  RecusaConfiguracao recusa = RecusaConfiguracao::Nenhuma;
  int passo = 0;
  int numero = 0;
  QString coluna;
  std::optional<db::RowClaim> conflito{};  // Conflito: nothing was written (common::resolveconflito)
  QString texto{};                         // Falha, ValorInvalido: what failed
};

// Saves the settings through rsmultas, as read by leconfiguracao (opened
// here when it is not): a negative numero nota or patrimonio becomes 0 and
// one above 10 (18) is refused; without a row the right to save is
// needed, with one the right to alter. Then an empty number becomes 0 (but
// for those written as null) and the services limit is set as its rule
// says; the texts of `c` change with it, so the form can show what was
// saved. A setting `c` leaves out keeps its stored value. Every value is
// converted before anything is written; the row is written once, and in
// the same transaction the audit row "Alterou Configurações do Sistema!!, "
// of `formulario`. A refusal writes nothing. With the row read (`c.lido`)
// the save writes only the settings changed since, so a change meanwhile to
// other settings stays; one to a setting changed here too, or the row
// deleted, writes nothing and is told (Conflito); once saved, `c.lido` is
// the row as the form holds it. Without it the first row is written only
// while none stands (one another station wrote meanwhile is told as a
// Conflito); over a row that stands every setting given is written, and a
// row changed since its record set read it is refused (Falha at 1010).
// Once saved, configuracao is the row again and so are the settings that
// mirror single columns.
ResultadoConfiguracao aplicaconfiguracao(Configuracao& c, const security::Direitos& direitos, const QString& formulario);

}  // namespace company
