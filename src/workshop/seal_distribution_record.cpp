#include "workshop/seal_distribution_record.h"

#include <QFile>
#include <QSaveFile>
#include <limits>

#include "platform/file_error.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "workshop/hydro_record.h"

namespace workshop {

qint64 valorselo(const QString& numero) {
  qint64 valor = 0;
  bool negativo = false, sinal = false, digitos = false;
  for (const QChar c : numero) {
    if (c == u' ' || c == u'\t') continue;
    if (!digitos && !sinal && (c == u'-' || c == u'+')) {
      sinal = true;
      negativo = c == u'-';
      continue;
    }
    if (c < u'0' || c > u'9') break;
    digitos = true;
    const int d = c.unicode() - u'0';
    if (valor > (std::numeric_limits<qint64>::max() - d) / 10) break;  // longer than any seal
    valor = valor * 10 + d;
  }
  return negativo ? -valor : valor;
}

QString proximoselo(const QString& numero) { return QString::number(valorselo(numero) + 1); }

// ---- Options file -------------------------------------------------------------

QString arquivoopcoesdistribuicao(const QString& pastadados) {
  QString pasta = pastadados;
  if (!pasta.isEmpty() && !pasta.endsWith(u'/')) pasta += u'/';
  return pasta + QStringLiteral("distrib.dap");
}

OpcoesDistribuicao leopcoesdistribuicao(const QString& arquivo, OpcoesDistribuicao atuais) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return atuais;
  const QStringList campos = QString::fromLatin1(f.readAll()).split(u',');
  bool* caixas[4] = {&atuais.digitacao, &atuais.seminspecoes, &atuais.semprimnivel, &atuais.semampolas};
  for (int i = 0; i < 4 && i < campos.size(); ++i) {
    const QString campo = campos[i].trimmed();  // the line end after the last
    if (campo == QLatin1String("0") || campo == QLatin1String("1")) *caixas[i] = campo == QLatin1String("1");
  }
  return atuais;
}

bool gravaopcoesdistribuicao(const QString& arquivo, const OpcoesDistribuicao& o, QString* erro) {
  const auto n = [](bool b) { return b ? '1' : '0'; };
  const char texto[] = {n(o.digitacao), ',', n(o.seminspecoes), ',', n(o.semprimnivel), ',', n(o.semampolas), '\r', '\n'};
  const QByteArray linha(texto, sizeof texto);
  QSaveFile f(arquivo);
  if (f.open(QIODevice::WriteOnly) && f.write(linha) == linha.size() && f.commit()) return true;
  if (erro) *erro = platform::fileErrorText(f);
  return false;
}

// ---- The order and its units ----------------------------------------------------

bool ordemabertaselos(const db::Connection& bnc4, const QString& ordem) {
  return !bnc4.query(
                  QStringLiteral("SELECT [NUMERO RETIRADA] FROM ORDEM WHERE [NUMERO RETIRADA] = ? AND [DATA FINALIZACAO] IS NULL "
                                 "LIMIT 1"),
                  {ordem})
              .eof();
}

QStringList tiposdaordem(const db::Connection& bnc4, const QString& ordem) {
  db::RecordSet rs =
      bnc4.query(QStringLiteral("SELECT MIN([CODIGO EXTINTOR]) FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND APROVADO = TRUE "
                                "GROUP BY [CAPACIDADE NORMAL], TIPO, [ORDEM RETIRADA] ORDER BY TIPO"),
                 {ordem});
  QStringList tipos;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) tipos << rs[0].text();
  return tipos;
}

db::RecordSet unidadesdistribuicao(const db::Connection& bnc4, const QString& ordem, const OpcoesDistribuicao& o,
                                   const QString& tipo, bool darodada) {
  QString sql = QStringLiteral("SELECT %1 FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND APROVADO = TRUE").arg(colunaslista());
  db::Params valores{ordem};
  if (!o.digitacao) {
    sql += QStringLiteral(" AND [CODIGO EXTINTOR] = ?");
    valores << tipo.left(5);
  }
  if (darodada) {
    if (o.seminspecoes) sql += QStringLiteral(" AND [INSPEÇAO] = FALSE");
    if (o.semprimnivel) sql += QStringLiteral(" AND [INSPECAO 0] = FALSE");
    if (o.semampolas && o.digitacao) sql += QStringLiteral(" AND UPPER(TIPO) <> 'AMP'");
  }
  // Equal in type and capacity, the serial number decides, as the form's
  // notice announces; INDICE keeps every run of the list alike.
  sql += o.digitacao ? QStringLiteral(" ORDER BY INDICE")
                     : QStringLiteral(" ORDER BY TIPO, [CAPACIDADE NORMAL], [NUMERO NO CLIENTE], INDICE");
  return bnc4.query(sql, valores);
}

QString primeiroselolivre(const db::Connection& bnc6) {
  return db::toText(bnc6.scalar(QStringLiteral(
      "SELECT [numero selo] FROM selos WHERE COALESCE(usado, FALSE) = FALSE AND COALESCE(danificado, FALSE) = FALSE "
      "ORDER BY [numero selo] LIMIT 1")));
}

// ---- Seals put on units ----------------------------------------------------------

SeloColocado colocaselo(const db::Connection& bnc6, const db::Connection& bnc4, const Lancamento& l, const QString& numero,
                        const UnidadeSelo& u) {
  const QString aparado = numero.trimmed();
  db::Transaction tx(bnc6.database());
  // The register row is taken before anything is read: a station putting
  // the same seal on now waits here, and then sees where it went.
  const bool cadastrado = bnc6.execute(QStringLiteral("UPDATE selos SET usado = usado WHERE [numero selo] = ?"), {numero}) > 0;

  const db::RecordSet naunidade = bnc4.query(QStringLiteral("SELECT [ORDEM RETIRADA], [NUMERO FABRICANTE] FROM [NOVA HIDRO] "
                                                            "WHERE [NUMERO DO SELO] = ? ORDER BY [ORDEM RETIRADA] LIMIT 1"),
                                             {aparado});
  if (!naunidade.eof()) {
    SeloColocado r;
    if (naunidade[0].text() != l.ordem)
      r.aviso = QStringLiteral(
                    "Este Sêlo:  %1 Já Foi Lançado \rO.S: %2\rNumero do Equipamento: %3\r"
                    "Portando Não Será possivel Lançar Novamente!")
                    .arg(valorselo(numero))
                    .arg(naunidade[0].text(), naunidade[1].text());
    if (cadastrado) bnc6.execute(QStringLiteral("UPDATE selos SET usado = TRUE WHERE [numero selo] = ?"), {numero});
    tx.commit();
    return r;
  }
  if (!cadastrado) return {false, QStringLiteral("Selo ") + numero + QStringLiteral(" Não Esta Cadastrado no Sistema!")};

  const db::RecordSet selo =
      bnc6.query(QStringLiteral("SELECT usado, os, danificado FROM selos WHERE [numero selo] = ?"), {numero});
  const bool usado = db::toFlag(selo.valueAt(0, 0));
  const QVariant os = selo.valueAt(0, 1);
  if (usado && db::isNull(os)) return {false, QStringLiteral("Selo ") + numero + QStringLiteral(" Já Usado!")};
  if (usado && db::toText(os) != l.ordem)
    return {false, QStringLiteral("Selo Já Registrado na O.S: ") + db::toText(os) + QStringLiteral("!")};
  if (db::toFlag(selo.valueAt(0, 2)))
    return {false, QStringLiteral("Selo ") + numero + QStringLiteral(" Já Lançado Como Danificado!")};

  // The order's row before the unit's, as the second line's cylinder save
  // takes them: two stations writing both never hold one each and wait.
  bnc4.execute(QStringLiteral("UPDATE ORDEM SET [SELO INICIAL] = ?, [SELO FINAL] = ? WHERE [NUMERO RETIRADA] = ?"),
               {l.primeiro, numero, l.ordem});
  // A unit deleted or rejected since the run listed it takes no seal, and
  // the register names no unit that does not carry one.
  if (bnc4.execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = ? WHERE INDICE = ? AND APROVADO = TRUE"),
                   {aparado, u.indice}) == 0)
    return {false,
            QStringLiteral("Equipamento %1 Excluído ou Reprovado Nesta O.S: Sêlo %2 Não Foi Lançado!").arg(u.patrimonio, numero)};
  QString sql = QStringLiteral(
      "UPDATE selos SET usado = TRUE, [data uso] = ?, usuario = ?, equipamento = ?, tipo = ?, capacidade = ?, os = ?, cliente = "
      "?");
  db::Params valores{l.data, l.usuario, u.patrimonio, u.tipo, u.capacidade, l.ordem, l.ordem.left(5)};
  if (l.nomecliente) {
    sql += QStringLiteral(", nomecliente = ?");
    valores << *l.nomecliente;
  }
  valores << numero;
  bnc6.execute(sql + QStringLiteral(" WHERE [numero selo] = ?"), valores);
  tx.commit();
  return {true, {}};
}

QString distribuiselos(const db::Connection& bnc6, const db::Connection& bnc4, const Lancamento& l, const QString& numero,
                       const std::vector<UnidadeSelo>& unidades, const std::function<void(const QString&)>& aviso) {
  // The embedded database writes the file through at every commit: there
  // the run commits once, each unit still all or nothing inside it. On a
  // server each unit commits by itself, so a station holds a seal's row
  // only while it puts that seal on.
  std::optional<db::Transaction> corrida;
  if (bnc6.database().backend() == db::Backend::Sqlite) corrida.emplace(bnc6.database());
  QString n = numero;
  for (const UnidadeSelo& u : unidades) {
    try {
      const SeloColocado r = colocaselo(bnc6, bnc4, l, n, u);
      if (!r.aviso.isEmpty()) aviso(r.aviso);
    } catch (const std::exception& e) {
      // Rolled back whole: the unit keeps no part of it.
      aviso(QStringLiteral("Selo ") + n + QStringLiteral(" Não Foi Lançado: ") + platform::errorText(e));
    }
    n = proximoselo(n);
  }
  if (corrida) corrida->commit();
  return n;
}

}  // namespace workshop
