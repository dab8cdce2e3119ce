/*
 * Turns what a user types into a SQL condition on one column, and keeps a register's column order
 * in a text file. A register fills the single shared request before the search opens. montabusca
 * picks an operator by column type and criterion, binds the value, and answers with a condition, a
 * message or nothing. gravaordem and leordem share one path and one format, so a change to either
 * must be matched in the other.
 */
#include "security/search.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "common/dates.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/win/windows1252.h"

namespace security {

// One request lives for the whole program; callers fill it in place through the reference.
PedidoPesquisa& pedidopesquisa() {
  static PedidoPesquisa p;
  return p;
}

// Replacing the whole object also drops both callbacks, so a register that sets neither does not
// inherit the previous one's.
void resetPedidopesquisa() { pedidopesquisa() = PedidoPesquisa{}; }

// Same order as Criterio, so a position in this list is the enum's value: 1 is QueContenha.
QStringList criterios() {
  return {QStringLiteral("Iniciando Com"), QStringLiteral("Que Contenha"), QStringLiteral("Diferente de"),
          QStringLiteral("Menor Que"), QStringLiteral("Maior Que")};
}

namespace {

// IniciandoCom falls to the default and becomes a lower bound: "ANA" keeps ANA and also BRUNO.
const char* operador(Criterio c) {
  switch (c) {
    case Criterio::DiferenteDe:
      return "<>";
    case Criterio::MenorQue:
      return "<";
    case Criterio::MaiorQue:
      return ">";
    default:
      return ">=";
  }
}

// A typed number: "1.234,56" or "1234.56" or "12".
std::optional<double> numero(const QString& texto) {
  QString t = texto.trimmed();
  // With a comma, points are thousands marks: "1.234,56" becomes "1234.56". Without one the point
  // is decimal, so "1.234" is read as 1.234.
  if (t.contains(u',')) t = t.remove(u'.').replace(u',', u'.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

}  // namespace

Busca montabusca(const db::ColumnDef& campo, Criterio criterio, QString& valor) {
  const QString coluna = u'[' + campo.name + u']';
  Busca b;
  auto condicao = [&](const QString& sql, QVariantList valores) {
    b.resultado = Busca::Condicao;
    b.condicao = {sql, std::move(valores)};
    return b;
  };
  auto mensagem = [&](const QString& texto) {
    b.resultado = Busca::Mensagem;
    b.mensagem = texto;
    return b;
  };
  const bool contem = criterio == Criterio::QueContenha;
  switch (campo.type) {
    case db::ColumnType::Date:
    case db::ColumnType::DateTime: {
      if (contem) return mensagem(QStringLiteral("Imposivel consultas Que contenham, Por Campos de data ou valores numericos!"));
      // Nothing typed leaves the result at Nada: neither a condition nor a message.
      if (valor.trimmed().isEmpty() || valor.trimmed() == QLatin1String(".")) return b;
      common::formatadata(valor);
      const auto lida = common::readDayMonthYear(valor);
      // No date: every row that has one.
      const QDateTime dia(lida ? lida->date() : QDate(1900, 1, 1), QTime(0, 0));
      // A day runs from its midnight up to the next, so times are covered: for 10/03, a row at
      // 15:00 counts as equal, and MaiorQue starts at 11/03 00:00.
      const QDateTime seguinte = dia.addDays(1);
      switch (criterio) {
        case Criterio::DiferenteDe:
          return condicao(QStringLiteral("(%1 < ? OR %1 >= ?)").arg(coluna), {dia, seguinte});
        case Criterio::MenorQue:
          return condicao(coluna + QStringLiteral(" < ?"), {dia});
        case Criterio::MaiorQue:
          return condicao(coluna + QStringLiteral(" >= ?"), {seguinte});
        default:
          return condicao(coluna + QStringLiteral(" >= ?"), {dia});
      }
    }
    case db::ColumnType::Money:
    case db::ColumnType::Double:
    case db::ColumnType::Int16:
    case db::ColumnType::Int32:
    case db::ColumnType::Int64:
    case db::ColumnType::Identity: {
      if (contem) return mensagem(QStringLiteral("Imposivel consultas Que contenham, Por Campos de data ou valores numericos!"));
      const auto n = numero(valor);
      if (!n) return mensagem(QStringLiteral("Digite um Número Para Pesquisar Este Campo!"));
      return condicao(QStringLiteral("%1 %2 ?").arg(coluna, QString::fromLatin1(operador(criterio))), {*n});
    }
    case db::ColumnType::Text:
    case db::ColumnType::Memo:
      // The outer wildcards stand in the SQL and the typed text in the parameter. Only the value
      // is put in upper case; the column is compared as stored.
      if (contem) return condicao(coluna + QStringLiteral(" LIKE '%' || ? || '%'"), {db::escapeLike(valor.toUpper())});
      return condicao(QStringLiteral("%1 %2 ?").arg(coluna, QString::fromLatin1(operador(criterio))), {valor.toUpper()});
    case db::ColumnType::Bool:
      break;
  }
  return mensagem(QStringLiteral("Impossivel Pesquisar Por este Indice!"));
}

QString arquivoordem(const QString& chamador) {
  const core::StartupState& st = core::startup();
  return QDir(QDir(st.pastadados).filePath(st.pastadocumentos)).filePath(chamador + QStringLiteral(".txt"));
}

std::optional<QStringList> leordem(const QString& chamador, const db::TableDef& tabela) {
  QFile f(arquivoordem(chamador));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  // Drops the line end gravaordem writes, which would otherwise hide the last closing bracket.
  const QString texto = win::fromWindows1252(f.readAll()).remove(u'\r').remove(u'\n');
  QStringList nomes;
  for (const QString& parte : texto.split(u',')) {
    if (!parte.startsWith(u'[') || !parte.endsWith(u']')) return std::nullopt;
    const db::ColumnDef* c = tabela.column(parte.mid(1, parte.size() - 2));
    // One unknown name discards the whole order, not just that column.
    if (!c) return std::nullopt;
    // Returns the declared spelling, since the file holds names in upper case.
    nomes << c->name;
  }
  if (nomes.isEmpty()) return std::nullopt;
  return nomes;
}

bool gravaordem(const QString& chamador, const QStringList& colunas) {
  const QString caminho = arquivoordem(chamador);
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QStringList partes;
  for (const QString& c : colunas) partes << u'[' + c.toUpper() + u']';
  // QSaveFile replaces the old file only at commit, so a failed write leaves the previous order in
  // place.
  QSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(win::toWindows1252(partes.join(u',')) + "\r\n");
  return f.commit();
}

bool apagaordem(const QString& chamador) {
  const QString caminho = arquivoordem(chamador);
  // A file that is already absent counts as deleted.
  return !QFile::exists(caminho) || QFile::remove(caminho);
}

void excluipelachave(const db::Connection& conn, const db::TableDef& tabela, const QVariant& chave,
                     const db::SqlCondition& empresa) {
  // The company condition is appended as it stands, so it must open with " AND", and its
  // parameters follow the key to match the order of the marks.
  conn.execute(
      QStringLiteral("DELETE FROM %1.[%2] WHERE [%3] = ?").arg(tabela.catalog, tabela.name, tabela.columns.front().name) +
          empresa.sql,
      db::Params{chave} + empresa.params);
}

}  // namespace security
