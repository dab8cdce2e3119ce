#pragma once
// The telephone follow-up desk apart from its screen: the client in hand
// (name, contact person, first phone), its open instalments and contact
// notes, the note of a call stored from what the operator typed, and the
// lists of quotes sent that the desk chases.
//
// A note (CONTATOS MARKETING) is known by its client and the day of the
// call; a client has one a day unless the operator asks for another.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "registers/marketing_contact_record.h"

namespace db {
class Connection;
class DataControl;
class ProcedureRegistry;
}  // namespace db

namespace sales {

// The day of a day/month/year text as the desk's boxes hold it; nothing for
// an empty or impossible one.
std::optional<QDate> diadigitado(const QString& texto);

// ---- The client in hand ----------------------------------------------------

// A numeric code padded to five digits ("123" is "00123"); any other text
// as typed.
QString codigocinco(const QString& texto);

struct ClienteContato {
  QString nome;         // the register's name, "" when null
  QString responsavel;  // the person usually spoken to
  QString telefone;     // of the client's first phone row, "" without one
  QString ddd;
};
// The client of that code, nothing when it is not registered.
std::optional<ClienteContato> leclientecontato(const db::Connection& bnc, const QString& codigo);

// Points the lists at the client's open instalments, latest due day first,
// and at its notes, latest call first; each refreshed.
void listareceberaberto(db::DataControl& lista, const QString& codigo);
void listanotascliente(db::DataControl& lista, const QString& codigo);

// ---- A note of a call ------------------------------------------------------

struct NotaContato {
  QString codigo;   // the client, five digits
  QString cliente;  // its name (the first 50 characters are kept)
  QDate contatadoem;
  QString por;
  QDate voltar;  // the call-back day; null stores no day
  QString pessoa;
  QString obs;
};

// Stores the note in one transaction, on the row of the client's day that
// registers::abrecontatododia gives for `modo` (a new one with the client,
// its name and the day, or the day's first note, its client, name and day
// kept): it takes the rest (who called, the call-back day, the person and
// the remark). False: nothing written, another note of the day was saved
// meanwhile.
bool gravanotacontato(const db::Connection& bnc, const NotaContato& n, registers::ContatoDoDia modo);

// ---- Quotes sent -----------------------------------------------------------

// The entries of the period list, each with how many days back it reaches
// (-1: every day).
struct PeriodoEnviados {
  const char* legenda;
  int dias;
};
inline constexpr PeriodoEnviados kPeriodosEnviados[] = {
    {"Todos", -1},          {"Ultimos 30 Dias", 30}, {"Ultimos 20 Dias", 20}, {"Ultimos 10 Dias", 10},
    {"Ultimos 7 Dias", 7}, {"Ultimos 5 Dias", 5},   {"Ultimos 2 Dias", 2},   {"Ontem e Hoje", 1},
};

// Points the two lists at the quotes sent (ordinary ones of ORCAMENTOS
// ENVIADOS and topic ones of ORCAMENTOS ENVIADOS TOPICOS) of the period
// entry (from midnight of `hoje` minus its days), and only the client's
// when `docliente`; oldest first. Each refreshed, the topic list first.
void listaenviados(db::DataControl& orcamentos, db::DataControl& topicos, int periodo, bool docliente,
                   const QString& cliente, const QDate& hoje);

// The columns of the lists that the follow-up may change in place.
inline const QStringList kColunasSeguimento = {QStringLiteral("Vendedor"), QStringLiteral("PREVISÃO DE FECHAMENTO"),
                                               QStringLiteral("Telefone"), QStringLiteral("OBS"),
                                               QStringLiteral("Aprovado"), QStringLiteral("POSIÇÃO")};

// A sent quote's code split: characters 1-5 the client, 6-7 the year, from
// the 8th on the quote's number ("" for a code of seven characters or
// fewer).
struct CodigoEnviado {
  QString cliente, ano, numero;
};
CodigoEnviado partesdocodigo(const QString& codigo);

// ---- The report of quotes sent in a period ---------------------------------

struct FiltroEnviados {
  QDate inicio, fim;          // the whole of both days, up to 23:59:00 of the last
  bool poraprovacao = false;  // the day of approval, not of sending
  QString vendedor;           // "" for every salesman
  QString obs;                // a text the remark holds; "" for any
  enum class Final { Sim, Nao, Todos } aprovacaofinal = Final::Todos;
  QString finalidade;  // "" for any purpose
};

// Replaces the staged quotes of mestre2 (through the staging key `bnc3`)
// by the log's quotes (through `bnc7`) that pass the filter, in one
// transaction: TTAPROVADO holds the value of an approved quote ("S"),
// NAPROVADO that of one not approved ("N" or none), and any other mark
// leaves both empty. The caller holds the staging lock until the report
// is rendered.
void encenaenviados(const db::Connection& bnc3, const db::Connection& bnc7, const FiltroEnviados& filtro);

// The period slot of the follow-up reports: "peri =" and the text
// "Inicio.: <start> Final.: <end>" as one formula literal.
QString periododorelatorio(const QString& inicio, const QString& fim);

// ---- The schedule of calls -------------------------------------------------

// The staged notes of the schedule reports (mestre2's copy of CONTATOS
// MARKETING), catalog mestre1, each with the period as two day texts
// (day/month/year; an empty or impossible start or end leaves that side
// open) and, for one contacter, who called:
//   exportamarketing (start, end), exportamarketing1 (start, end, contacter)
//     the notes of calls made in the period;
//   exportamarketing3 (start, end), exportamarketing2 (start, end, contacter)
//     the notes whose call-back day falls in it.
// Each replaces the staged notes. The exits of a period, catalog
// ORCAMENTOS, with the period as two day texts as above:
//   EXCLUI_RELATORIO_SAIDAS () empties the staged lines;
//   RELATORIO_DE_SAIDAS, ..._SAIDAS1, ..._SAIDAS2 (start, end) stage the
//     lines of the quotes sent in the period finally approved, not
//     approved (or not yet decided), or all;
//   LIMPA_TOTAL_SAIDAS () and TOTALIZA_SAIDAS_MATERIAIS (start, end): the
//     quantity and value of the period's lines per item.
// Run under the staging lock.
void registraprocedimentostelemarketing(db::ProcedureRegistry& r);

}  // namespace sales
