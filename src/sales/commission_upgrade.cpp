// The schema update's steps that carry the commission rows an earlier
// version stored to what they now name: the company of each row, and the
// payment that paid a paid one.

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "common/note_company.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/progress.h"
#include "platform/db/values.h"
#include "sales/commission_payment_record.h"
#include "sales/commission_record.h"
#include "sales/commission_separation_record.h"

namespace sales {
namespace {

const QString Mestre1 = QStringLiteral("mestre1");
constexpr qsizetype PorBloco = 100;

QString dobrado(const QString& s) { return s.trimmed().toCaseFolded(); }

// Runs `sql` (whose last placeholder list is "%1") over the ids in blocks.
void porblocos(db::Database& d, const QString& catalogo, const QString& sql, const db::Params& antes, const db::Params& ids) {
  for (qsizetype i = 0; i < ids.size(); i += PorBloco) {
    const db::Params bloco = ids.mid(i, PorBloco);
    d.execute(catalogo, sql.arg(db::placeholders(bloco.size())), antes + bloco);
  }
}

// Who a stored note or receivable of a number names.
struct Dono {
  QString cnpj, vendedor, cliente;
};

}  // namespace

QStringList empresasdainstalacao(db::Database& d) {
  QStringList cnpjs;
  if (!db::tableExists(d, Mestre1, QStringLiteral("EMPRESA"))) return cnpjs;
  const db::Rows r = d.select(Mestre1, QStringLiteral("SELECT CGC FROM EMPRESA ORDER BY id"));
  for (int i = 0; i < r.rowCount; ++i) {
    const QString c = db::toText(r.values[size_t(i)]).trimmed();
    if (!c.isEmpty() && !cnpjs.contains(c, Qt::CaseInsensitive)) cnpjs << c;
  }
  return cnpjs;
}

QString empresadarow(const QVariant& cnpj, const QString& primeira) {
  const QString c = db::toText(cnpj).trimmed();
  return c.isEmpty() ? primeira : c;
}

QList<int> tiposdolancamento(const QString& lancamento, const QString& anteriores) {
  QList<int> tipos;
  for (const QChar c : anteriores)
    if (c >= u'1' && c <= u'5') tipos << (c.unicode() - u'0');
  if (!tipos.isEmpty()) return tipos;
  QString codigo = lancamento.trimmed();
  if (codigo.endsWith(u'?')) {
    // A note's one entry no stored note claimed: any kind of its letters.
    codigo.chop(1);
    return codigo.endsWith(u'M', Qt::CaseInsensitive) ? QList<int>{2, 4} : QList<int>{1, 3, 5};
  }
  return {tiporeceber(codigo)};
}

void carimbaempresadascomissoes(db::Database& d) {
  if (!db::tableExists(d, Mestre1, QStringLiteral("COMISSOES DE VENDA"))) return;
  const QStringList empresas = empresasdainstalacao(d);
  if (empresas.isEmpty()) return;
  const QString primeira = common::primeiraempresa(d, Mestre1);
  const QString semempresa = QStringLiteral("cnpj IS NULL OR cnpj = ''");
  if (empresas.size() == 1) {
    d.execute(Mestre1, QStringLiteral("UPDATE [COMISSOES DE VENDA] SET cnpj = ? WHERE ") + semempresa, {primeira});
    return;
  }
  const QString oque = QStringLiteral("Comissões de venda: a empresa de cada lançamento");
  const db::Rows r = d.select(Mestre1, QStringLiteral("SELECT id, LANCAMENTO, [NUMERO NOTA], COMISSIONADO, CLIENTE, "
                                                      "[tipos anteriores] FROM [COMISSOES DE VENDA] WHERE ") +
                                           semempresa + QStringLiteral(" ORDER BY id"));
  struct Linha {
    QVariant id;
    QString lancamento, numero, vendedor, cliente;
    QList<int> tipos;
  };
  std::vector<Linha> linhas;
  for (int i = 0; i < r.rowCount; ++i) {
    const QVariant* v = r.values.data() + size_t(i) * 6;
    const QString lancamento = db::toText(v[1]).trimmed();
    QString numero = db::toText(v[2]).trimmed();
    if (numero.isEmpty() && lancamento.contains(u'/')) numero = lancamento.section(u'/', 0, 0);
    linhas.push_back({v[0], lancamento, numero, dobrado(db::toText(v[3])), dobrado(db::toText(v[4])),
                      tiposdolancamento(lancamento, db::toText(v[5]))});
  }
  const bool temreceber = db::tableExists(d, Mestre1, QStringLiteral("CONTAS A RECEBER"));
  const struct {
    const char* tabela;
    int semstatus, comstatus;
  } Notas[] = {{"NOTAS", 1, 3}, {"NOTAS1", 2, 4}, {"NFCE", 5, 5}};
  QHash<QString, db::Params> porempresa;  // the ids each company takes
  db::Params indecisas;
  for (size_t inicio = 0; inicio < linhas.size(); inicio += size_t(PorBloco)) {
    db::progress(oque, qint64(inicio), qint64(linhas.size()));
    const size_t fim = std::min(linhas.size(), inicio + size_t(PorBloco));
    QStringList codigos, numeros;
    for (size_t k = inicio; k < fim; ++k) {
      codigos << linhas[k].lancamento;
      if (!linhas[k].numero.isEmpty()) numeros << linhas[k].numero;
    }
    codigos.removeDuplicates();
    numeros.removeDuplicates();
    // The receivables of each code, and the notes and receivables of each
    // number by kind: who they name. Each statement reads, for the values
    // of a block, the number or code, the kind, the company, the salesman
    // and the client.
    QHash<QString, std::vector<Dono>> doscodigos;
    QHash<QString, QHash<int, std::vector<Dono>>> dosnumeros;
    const auto le = [&](const QString& sql, const QStringList& valores, const std::function<void(const QVariant*, Dono)>& guarda) {
      if (valores.isEmpty()) return;
      const db::Rows r = d.select(Mestre1, sql.arg(db::placeholders(valores.size())), db::Params(valores.cbegin(), valores.cend()));
      for (int i = 0; i < r.rowCount; ++i) {
        const QVariant* v = r.values.data() + size_t(i) * 5;
        guarda(v, {empresadarow(v[2], primeira), dobrado(db::toText(v[3])), dobrado(db::toText(v[4]))});
      }
    };
    const QString dasconta = QStringLiteral(
        "SELECT CODIGO, [NUMERO DA NOTA], cnpj, [CODIGO DO VENDEDOR], [CODIGO CLIENTE] FROM [CONTAS A RECEBER] WHERE ");
    if (temreceber) {
      le(dasconta + QStringLiteral("CODIGO IN (%1)"), codigos,
         [&](const QVariant* v, Dono o) { doscodigos[dobrado(db::toText(v[0]))].push_back(o); });
      le(dasconta + QStringLiteral("[NUMERO DA NOTA] IN (%1)"), numeros,
         [&](const QVariant* v, Dono o) { dosnumeros[dobrado(db::toText(v[1]))][tiporeceber(db::toText(v[0]))].push_back(o); });
    }
    for (const auto& t : Notas) {
      const QString tabela = QString::fromLatin1(t.tabela);
      if (!db::tableExists(d, Mestre1, tabela)) continue;
      le(QStringLiteral("SELECT [NUMERO DA NOTA], status, cnpj, VENDEDOR, [CODIGO DO CLIENTE] FROM [%1] WHERE [NUMERO DA NOTA] IN ")
                 .arg(tabela) +
             QStringLiteral("(%1)"),
         numeros, [&](const QVariant* v, Dono o) {
           dosnumeros[dobrado(db::toText(v[0]))][db::toFlag(v[1]) ? t.comstatus : t.semstatus].push_back(o);
         });
    }
    for (size_t k = inicio; k < fim; ++k) {
      const Linha& l = linhas[k];
      std::vector<Dono> donos = doscodigos.value(dobrado(l.lancamento));
      if (!l.numero.isEmpty()) {
        const QHash<int, std::vector<Dono>> dotipo = dosnumeros.value(dobrado(l.numero));
        for (const int t : l.tipos)
          for (const Dono& o : dotipo.value(t)) donos.push_back(o);
      }
      // Narrowed while a test leaves some: the entry's salesman, then its client.
      const auto filtra = [&](auto&& tem) {
        std::vector<Dono> restam;
        for (const Dono& o : donos)
          if (tem(o)) restam.push_back(o);
        if (!restam.empty()) donos = restam;
      };
      filtra([&](const Dono& o) { return o.vendedor == l.vendedor; });
      filtra([&](const Dono& o) { return o.cliente == l.cliente; });
      QSet<QString> cnpjs;
      QString cnpj;
      for (const Dono& o : donos)
        if (!cnpjs.contains(dobrado(o.cnpj))) {
          cnpjs.insert(dobrado(o.cnpj));
          cnpj = o.cnpj;
        }
      if (cnpjs.size() == 1)
        porempresa[cnpj] << l.id;
      else
        indecisas << l.id;
    }
  }
  const QString carimba = QStringLiteral("UPDATE [COMISSOES DE VENDA] SET cnpj = ? WHERE id IN (%1)");
  for (auto it = porempresa.cbegin(); it != porempresa.cend(); ++it) porblocos(d, Mestre1, carimba, {it.key()}, it.value());
  porblocos(d, Mestre1, carimba, {EmpresaIndecisa}, indecisas);
  db::progress(oque, qint64(linhas.size()), qint64(linhas.size()));
}

void ligapagamentosdascomissoes(db::Database& d) {
  if (!db::tableExists(d, Mestre1, QStringLiteral("COMISSOES DE VENDA"))) return;
  const QString primeira = common::primeiraempresa(d, Mestre1);
  const db::Rows r = d.select(Mestre1, QStringLiteral("SELECT id, cnpj, COMISSIONADO, [DATA DO PAGAMENTO] FROM [COMISSOES DE VENDA] "
                                                      "WHERE PAGO = TRUE AND pagamento IS NULL ORDER BY id"));
  if (r.rowCount == 0) return;
  // The paid rows by company, salesman and the day they were paid.
  std::map<std::tuple<QString, QString, QDate>, db::Params> grupos;
  std::map<std::tuple<QString, QString, QDate>, std::pair<QString, QString>> nomes;  // as stored: company, salesman
  db::Params semdia;
  for (int i = 0; i < r.rowCount; ++i) {
    const QVariant* v = r.values.data() + size_t(i) * 4;
    if (db::isNull(v[3])) {
      semdia << v[0];
      continue;
    }
    const QString cnpj = db::toText(v[1]).trimmed(), vendedor = db::toText(v[2]).trimmed();
    const auto chave = std::make_tuple(dobrado(cnpj), dobrado(vendedor), db::toDateTime(v[3]).date());
    grupos[chave] << v[0];
    nomes[chave] = {cnpj, vendedor};
  }
  // The write-offs' movements: kind "S" of that origin, coded by the
  // salesman followed by the day and the hour (ddMMyyyyHH).
  std::map<std::tuple<QString, QString, QDate>, std::vector<std::pair<QString, std::pair<QDateTime, db::Money>>>> movimentos;
  if (db::tableExists(d, QStringLiteral("mestre"), QStringLiteral("CAIXA"))) {
    const db::Rows m = d.select(QStringLiteral("mestre"),
                                QStringLiteral("SELECT CODIGO, cnpj, [DATA MOVIMENTO], VALOR FROM CAIXA "
                                               "WHERE OBSERVACAO = ? AND [TIPO DE MOVIMENTO] = 'S'"),
                                {OrigemDaBaixa});
    for (int i = 0; i < m.rowCount; ++i) {
      const QVariant* v = m.values.data() + size_t(i) * 4;
      const QString codigo = db::toText(v[0]).trimmed();
      if (codigo.size() <= 10) continue;
      const QDate dia = QDate::fromString(codigo.right(10).left(8), QStringLiteral("ddMMyyyy"));
      if (!dia.isValid()) continue;
      const QString cnpj = empresadarow(v[1], primeira);
      movimentos[std::make_tuple(dobrado(cnpj), dobrado(codigo.left(codigo.size() - 10)), dia)].push_back(
          {codigo, {db::toDateTime(v[2]), db::toMoney(v[3])}});
    }
  }
  qint64 numero = db::toInteger(d.select(Mestre1, QStringLiteral("SELECT MAX(NUMERO) FROM [PAGAMENTOS DE COMISSOES]")).values.at(0));
  db::Params indecisas = semdia;
  const QString liga = QStringLiteral("UPDATE [COMISSOES DE VENDA] SET pagamento = ? WHERE id IN (%1)");
  for (const auto& [chave, ids] : grupos) {
    // One movement of the salesman that day paid them; with none, or with
    // several, which paid what is not told.
    const auto achado = movimentos.find(chave);
    if (achado == movimentos.end() || achado->second.size() != 1) {
      indecisas += ids;
      continue;
    }
    const auto& [codigo, quando] = achado->second.front();
    ++numero;
    d.execute(Mestre1,
              QStringLiteral("INSERT INTO [PAGAMENTOS DE COMISSOES] (cnpj, NUMERO, COMISSIONADO, DATA, VALOR, ORIGEM, "
                             "[CODIGO DO MOVIMENTO]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {nomes[chave].first, numero, nomes[chave].second, quando.first, QVariant::fromValue(quando.second),
               OrigemComissoesDeVenda, codigo});
    porblocos(d, Mestre1, liga, {numero}, ids);
  }
  porblocos(d, Mestre1, liga, {qint64(0)}, indecisas);
}

}  // namespace sales
