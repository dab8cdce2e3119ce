#pragma once
// The register of scales and other measuring instruments (CONTROLE DE
// AFERIACOES) and their calibrations (AFERICAO), both read and written by
// position, and the staging of the two calibration maps (MAPA1, MAPA2).
// An instrument is its CODIGO; a calibration its CODIGO and date.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace workshop {

struct Instrumento {
  QString codigo;  // t(0)
  QString marca;   // the texts: kCamposInstrumento
  QString tipo;
  QString cargamaxima;
  QString menordivisao;
  QString periodicidadeafericoes;
  QString localizacao;
  QString procedimentouso;
  QString procedimentoconservacao;
  std::optional<QDate> datacompra;  // t(9)
  QString notafiscal;
  QString periodicidademanutencao;
  QString equipamento;
  bool inativo = false;  // inat
  db::LoadedRow lido{};  // the row as read (platform/db/row_version.h)
};

// Each text of an instrument besides its code: the register's box t(N)
// that shows it and its column's position in CONTROLE DE AFERIACOES.
struct CampoInstrumento {
  int caixa;
  int coluna;
  QString Instrumento::*texto;
};
inline constexpr CampoInstrumento kCamposInstrumento[] = {{1, 1, &Instrumento::marca},
                                                          {2, 2, &Instrumento::tipo},
                                                          {3, 3, &Instrumento::cargamaxima},
                                                          {4, 4, &Instrumento::menordivisao},
                                                          {5, 5, &Instrumento::periodicidadeafericoes},
                                                          {6, 6, &Instrumento::localizacao},
                                                          {7, 7, &Instrumento::procedimentouso},
                                                          {8, 8, &Instrumento::procedimentoconservacao},
                                                          {10, 10, &Instrumento::notafiscal},
                                                          {17, 13, &Instrumento::periodicidademanutencao},
                                                          {16, 14, &Instrumento::equipamento}};

struct Afericao {
  QString codigo;                // t(0)
  QDate data;                    // t(11)
  QString laboratorio;           // t(12)
  QString certificado;           // t(13)
  std::optional<QDate> proxima;  // t(14)
  QString observacoes;           // t(15)
};

// What a save of an instrument or a calibration did.
struct GravacaoAfericao {
  // The row the register loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the register holds it from then on
};

// The code as the register keeps it: a number zero-padded to five digits
// ("12" gives "00012"), any other text unchanged.
QString codigoinstrumento(const QString& digitado);

std::optional<Instrumento> leinstrumento(const db::Connection& bnc6, const QString& codigo);
// Overwrites the instrument of the code or adds it, with the user and the
// day of the save. The instrument the register loaded (`lido`) takes only
// the columns its user changed since.
GravacaoAfericao gravainstrumento(const db::Connection& bnc6, const Instrumento& i, const QString& usuario,
                                  const QDate& hoje, const std::optional<db::LoadedRow>& lido = std::nullopt);
// Deletes the instrument and every calibration of its code in one
// transaction: false, changing nothing, when the code has no instrument.
bool excluiinstrumento(const db::Connection& bnc6, const QString& codigo);

// The calibration of the current row of a record set of AFERICAO.
Afericao afericaode(const db::RecordSet& rs);
// Overwrites the calibration of the code and date or adds it, with the
// user and the day of the save, the same way.
GravacaoAfericao gravaafericao(const db::Connection& bnc6, const Afericao& a, const QString& usuario, const QDate& hoje,
                               const std::optional<db::LoadedRow>& lido = std::nullopt);

// Points the list at the code's calibrations, newest first.
void listaafericoes(db::DataControl& lista, const QString& codigo);
// Points the list at every instrument by code, or at the code's one.
void listainstrumentos(db::DataControl& lista, const std::optional<QString>& codigo = std::nullopt);

// The one-line description of an instrument in the calibration map; a
// part the instrument lacks is left empty, the rest still shows. The
// one-instrument map adds the purchase date again and the invoice.
QString descricaoinstrumento(const Instrumento& i, bool sounico);

// Empties both map tables.
void esvaziamapas(const db::Connection& bnc6);
// The calibration map: one MAPA1 row per instrument (only the code's when
// given, inactive ones too) and one MAPA2 row per such instrument with
// calibrations, with its greatest laboratory, calibration date and next
// date, each taken separately. Each fills its table in one transaction.
void mapainstrumentos(const db::Connection& bnc6, const std::optional<QString>& codigo);
void mapaultimas(const db::Connection& bnc6, const std::optional<QString>& codigo);
// The map of a period, both days included: one MAPA1 row per instrument
// and calibration of the period, and one MAPA2 row per calibration of the
// period, also of codes without an instrument.
void mapaperiodoinstrumentos(const db::Connection& bnc6, const QDate& inicio, const QDate& fim);
void mapaperiodoafericoes(const db::Connection& bnc6, const QDate& inicio, const QDate& fim);

}  // namespace workshop
