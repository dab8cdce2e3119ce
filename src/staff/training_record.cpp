/*
 * Stores, deletes and lists an employee's training sheet, trainings and evaluations, and builds
 * the selection formulas for their reports. Saves go through gravaporchave with the key columns
 * apart from the values: the employee alone for the sheet, the employee and the day for the other
 * two. The training and evaluation saves share gravacomcarimbo, which decides how the user and
 * date columns travel. The two lists share one query builder, and the two formulas share one
 * period text. No state is kept between calls.
 */
#include "staff/training_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include "staff/keyed_rows.h"

namespace staff {
namespace {

// An invalid date becomes an empty QVariant, so a blank box does not reach the database as a date.
QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The period of a formula: from the first day's start to the last day's 23:59.
QString periodo(const QString& campo, const QDate& inicio, const QDate& fim) {
  // For 1 to 31 March 2024 the text after the field is " in DateTime (2024, 03, 01,00, 00, 00) to
  // DateTime (2024, 03, 31,23, 59, 00)". The order of the two days is not checked here.
  return campo + QStringLiteral(" in DateTime (") + inicio.toString(QStringLiteral("yyyy, MM, dd")) +
         QStringLiteral(",00, 00, 00) to DateTime (") + fim.toString(QStringLiteral("yyyy, MM, dd")) +
         QStringLiteral(",23, 59, 00)");
}

// Table and column names are put into the text because a placeholder cannot stand for a name; they
// come from literals in this file. The employee and the day are bound as parameters.
void lista(db::DataControl& l, const QString& tabela, const QString& dia, const QString& ordem, qint64 funcionario,
           const QDate& d) {
  l.setConnectionKey(common::chave::BNC6);
  // A valid day narrows the list to that day's row and needs no order. The default, invalid QDate
  // gives all of the employee's rows.
  if (d.isValid())
    l.setRecordSource(QStringLiteral("SELECT * FROM [%1] WHERE FUNCIONARIO = ? AND [%2] = ?").arg(tabela, dia), {funcionario, d});
  else
    l.setRecordSource(QStringLiteral("SELECT * FROM [%1] WHERE FUNCIONARIO = ? ORDER BY [%2] DESC").arg(tabela, ordem),
                      {funcionario});
  l.refresh();
}

}  // namespace

bool gravaficha(const db::Connection& bnc6, const FichaTreinamento& f, const QString& usuario, const QDate& hoje) {
  // The key is the employee alone, so there is one sheet for each. No loaded row is passed, so the
  // columns are written without comparing them with an earlier reading.
  return gravaporchave(bnc6, QStringLiteral("FICHA DE TREINAMENTO"), {{QStringLiteral("FUNCIONARIO"), f.funcionario}},
                       {{QStringLiteral("NOME"), texto(f.NOME)},
                        {QStringLiteral("DATA ADMISSAO"), data(f.admissao)},
                        {QStringLiteral("CARGO"), texto(f.CARGO)},
                        {QStringLiteral("LOTAÇÃO"), texto(f.LOTACAO)},
                        {QStringLiteral("ATIVIDADES"), texto(f.ATIVIDADES)},
                        {QStringLiteral("USUARIO"), texto(usuario)},
                        {QStringLiteral("DATA"), hoje}});
}

namespace {

// The columns a save writes, with the stamp along: the form's loaded row
// takes the stamp as its own, never compared.
bool gravacomcarimbo(const db::Connection& bnc6, const QString& tabela, const Colunas& chave, const Colunas& valores,
                     const Colunas& carimbo, LinhaCarregada* carregada) {
  // With no loaded row there is nothing to compare, and the stamp goes along as ordinary columns.
  if (!carregada) return gravaporchave(bnc6, tabela, chave, valores + carimbo);
  // The stamp must be set before the call: valores lacks those columns here, so they reach
  // gravaporchave through the loaded row alone.
  carregada->carimbo = carimbo;
  return gravaporchave(bnc6, tabela, chave, valores, carregada);
}

}  // namespace

bool gravatreinamento(const db::Connection& bnc6, qint64 funcionario, const Treinamento& t, const QString& usuario,
                      const QDate& hoje, LinhaCarregada* carregada) {
  // The training's day is part of the key, so saving the same text under another day addresses
  // another row. The day of the save goes apart, in DATA DO LANCAMENTO.
  return gravacomcarimbo(bnc6, QStringLiteral("TREINAMENTO EFETUADO"),
                         {{QStringLiteral("FUNCIONARIO"), funcionario}, {QStringLiteral("DATA DO TREINAMENTO"), t.dia}},
                         {{QStringLiteral("ASSUNTO"), texto(t.ASSUNTO)},
                          {QStringLiteral("EFICACIA"), texto(t.EFICACIA)},
                          {QStringLiteral("RESPONSAVEL"), texto(t.RESPONSAVEL)}},
                         {{QStringLiteral("USUARIO"), texto(usuario)}, {QStringLiteral("DATA DO LANCAMENTO"), hoje}}, carregada);
}

bool gravaavaliacao(const db::Connection& bnc6, qint64 funcionario, const Avaliacao& a, const QString& usuario,
                    LinhaCarregada* carregada) {
  // Here DATA DE LANCAMENTO is the evaluation's own day and part of the key, so the stamp holds
  // just the user.
  return gravacomcarimbo(bnc6, QStringLiteral("AVALIACAO TRIMESTRAL"),
                         {{QStringLiteral("FUNCIONARIO"), funcionario}, {QStringLiteral("DATA DE LANCAMENTO"), a.dia}},
                         {{QStringLiteral("PONTUALIDADE"), texto(a.PONTUALIDADE)},
                          {QStringLiteral("ASSIDUIDADE"), texto(a.ASSIDUIDADE)},
                          {QStringLiteral("RELACIONAMENTO"), texto(a.RELACIONAMENTO)},
                          {QStringLiteral("DESEMPENHO"), texto(a.DESEMPENHO)},
                          {QStringLiteral("PROMOCOES"), texto(a.PROMOCOES)}},
                         {{QStringLiteral("USUARIO"), texto(usuario)}}, carregada);
}

bool excluitreinamento(const db::Connection& bnc6, qint64 funcionario, const QDate& dia) {
  // False means that no row had this employee and day; it is not an error.
  return bnc6.execute(QStringLiteral("DELETE FROM [TREINAMENTO EFETUADO] WHERE FUNCIONARIO = ? AND [DATA DO TREINAMENTO] = ?"),
                      {funcionario, dia}) > 0;
}

bool excluiavaliacao(const db::Connection& bnc6, qint64 funcionario, const QDate& dia) {
  return bnc6.execute(QStringLiteral("DELETE FROM [AVALIACAO TRIMESTRAL] WHERE FUNCIONARIO = ? AND [DATA DE LANCAMENTO] = ?"),
                      {funcionario, dia}) > 0;
}

bool temficha(const db::Connection& bnc6, qint64 funcionario) {
  return db::toInteger(bnc6.scalar(QStringLiteral("SELECT COUNT(*) FROM [FICHA DE TREINAMENTO] WHERE FUNCIONARIO = ?"),
                                   {funcionario})) > 0;
}

bool excluiregistrosdofuncionario(const db::Connection& bnc6, qint64 funcionario) {
  db::Transaction tx(bnc6.database());
  // The sheet goes first because its row count decides the rest. With no sheet the function leaves
  // before the other deletes, and any trainings or evaluations stay.
  if (bnc6.execute(QStringLiteral("DELETE FROM [FICHA DE TREINAMENTO] WHERE FUNCIONARIO = ?"), {funcionario}) == 0) return false;
  bnc6.execute(QStringLiteral("DELETE FROM [TREINAMENTO EFETUADO] WHERE FUNCIONARIO = ?"), {funcionario});
  bnc6.execute(QStringLiteral("DELETE FROM [AVALIACAO TRIMESTRAL] WHERE FUNCIONARIO = ?"), {funcionario});
  // The three deletes take effect together here; a failure before this line must not leave the
  // sheet gone and the rest in place.
  tx.commit();
  return true;
}

void listatreinamentos(db::DataControl& l, qint64 funcionario, const QDate& dia) {
  // The filter uses the day of the training, but the order uses the day of the save. A training of
  // 5 March saved on the 20th comes above one of 10 March saved on the 12th.
  lista(l, QStringLiteral("TREINAMENTO EFETUADO"), QStringLiteral("DATA DO TREINAMENTO"), QStringLiteral("DATA DO LANCAMENTO"),
        funcionario, dia);
}

void listaavaliacoes(db::DataControl& l, qint64 funcionario, const QDate& dia) {
  lista(l, QStringLiteral("AVALIACAO TRIMESTRAL"), QStringLiteral("DATA DE LANCAMENTO"), QStringLiteral("DATA DE LANCAMENTO"),
        funcionario, dia);
}

QString formulatreinamentos(qint64 funcionario, const QDate& inicio, const QDate& fim) {
  // The employee is matched on the sheet's table and the period on the training's, so the report
  // must have both tables under these names.
  return QStringLiteral("{FICHA DE TREINAMENTO.FUNCIONARIO} = %1 and ").arg(funcionario) +
         periodo(QStringLiteral("{TREINAMENTO EFETUADO.DATA DO TREINAMENTO}"), inicio, fim);
}

QString formulaavaliacoes(qint64 funcionario, const QDate& inicio, const QDate& fim) {
  // Unlike the trainings, the employee is matched on the code in CADASTRO FUNCIONAL, not on the
  // training sheet.
  return QStringLiteral("{CADASTRO FUNCIONAL.codigo} = %1 and ").arg(funcionario) +
         periodo(QStringLiteral("{AVALIACAO TRIMESTRAL.DATA DE LANCAMENTO}"), inicio, fim);
}

}  // namespace staff
