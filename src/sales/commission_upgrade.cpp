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
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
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

// The write-offs' movements of the cash book by company, salesman and day:
// kind "S" of that origin, coded by the salesman followed by the day and
// the hour (ddMMyyyyHH), each with its code, time and value.
using Movimentos =
    std::map<std::tuple<QString, QString, QDate>, std::vector<std::pair<QString, std::pair<QDateTime, db::Money>>>>;
Movimentos movimentosdasbaixas(db::Database& d, const QString& primeira) {
  Movimentos movimentos;
  if (!db::tableExists(d, QStringLiteral("mestre"), QStringLiteral("CAIXA"))) return movimentos;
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
  return movimentos;
}

// The payment of the separation by notes a write-off's movement recorded:
// of the company and salesman as stored (`quem`), at the movement's time
// and value.
void registrapagamento(db::Database& d, const std::pair<QString, QString>& quem, qint64 numero, const QString& codigo,
                       const std::pair<QDateTime, db::Money>& quando) {
  d.execute(Mestre1,
            QStringLiteral("INSERT INTO [PAGAMENTOS DE COMISSOES] (cnpj, NUMERO, COMISSIONADO, DATA, VALOR, ORIGEM, "
                           "[CODIGO DO MOVIMENTO]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {quem.first, numero, quem.second, quando.first, QVariant::fromValue(quando.second), OrigemComissoesDeVenda, codigo});
}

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
  const Movimentos movimentos = movimentosdasbaixas(d, primeira);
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
    registrapagamento(d, nomes[chave], numero, codigo, quando);
    porblocos(d, Mestre1, liga, {numero}, ids);
  }
  porblocos(d, Mestre1, liga, {qint64(0)}, indecisas);
}

namespace {

// What tells which company's note an entry the update left of no company
// is: a note of its number and kind (or, for an instalment's code, a
// receivable of its code) of a company, the day it was issued, and the
// commission the entry's own rates make of its total (a receivable's: the
// commission it was given).
struct Candidata {
  Dono dono;
  std::optional<QDate> dia;
  std::optional<db::Money> comissao;
};

// The entry's rows as stored, for the decision.
struct Indecisa {
  QVariant id;
  QString lancamento, numero, vendedor, cliente;
  QList<int> tipos;
  std::optional<QDate> dia;
  db::Money total;
  double produtos = 0, servicos = 0;  // its rates, percent
};

std::optional<QDate> diade(const QVariant& v) {
  if (db::isNull(v)) return std::nullopt;
  return db::toDateTime(v).date();
}

// Whether the stored note or receivable agrees with every test the entry
// and it can both make (its issue day, its commission to the cent), and
// with one at least.
bool concorda(const Indecisa& l, const Candidata& c) {
  bool testada = false;
  if (l.dia && c.dia) {
    if (*l.dia != *c.dia) return false;
    testada = true;
  }
  if (c.comissao) {
    const db::Money diferenca = l.total - *c.comissao;
    if (diferenca > db::Money::fromCents(1) || diferenca < db::Money::fromCents(-1)) return false;
    testada = true;
  }
  return testada;
}

// The paid rows of `ids` that name no payment the stored rows told (0, or
// none) tied, by company, salesman and day, to the one write-off movement
// of that salesman that day in the company's book: to the payment
// recorded for that movement, or to one recorded now, as the update
// records them (ligapagamentosdascomissoes), numbered by `proximo`.
void ligaaopagamento(db::Database& d, const db::Params& ids, const std::function<qint64()>& proximo) {
  if (ids.isEmpty() || !db::tableExists(d, Mestre1, QStringLiteral("PAGAMENTOS DE COMISSOES"))) return;
  const QString primeira = common::primeiraempresa(d, Mestre1);
  std::map<std::tuple<QString, QString, QDate>, db::Params> grupos;
  std::map<std::tuple<QString, QString, QDate>, std::pair<QString, QString>> nomes;
  for (qsizetype i = 0; i < ids.size(); i += PorBloco) {
    const db::Params bloco = ids.mid(i, PorBloco);
    const db::Rows r = d.select(Mestre1,
                                QStringLiteral("SELECT id, cnpj, COMISSIONADO, [DATA DO PAGAMENTO] FROM [COMISSOES DE VENDA] "
                                               "WHERE PAGO = TRUE AND COALESCE(pagamento, 0) = 0 AND [DATA DO PAGAMENTO] IS NOT NULL "
                                               "AND id IN (%1)")
                                    .arg(db::placeholders(bloco.size())),
                                bloco);
    for (int k = 0; k < r.rowCount; ++k) {
      const QVariant* v = r.values.data() + size_t(k) * 4;
      const QString cnpj = db::toText(v[1]).trimmed(), vendedor = db::toText(v[2]).trimmed();
      const auto chave = std::make_tuple(dobrado(cnpj), dobrado(vendedor), db::toDateTime(v[3]).date());
      grupos[chave] << v[0];
      nomes[chave] = {cnpj, vendedor};
    }
  }
  if (grupos.empty()) return;
  const Movimentos movimentos = movimentosdasbaixas(d, primeira);
  const QString liga = QStringLiteral("UPDATE [COMISSOES DE VENDA] SET pagamento = ? WHERE id IN (%1)");
  for (const auto& [chave, linhas] : grupos) {
    const auto achado = movimentos.find(chave);
    if (achado == movimentos.end() || achado->second.size() != 1) continue;
    const auto& [codigo, quando] = achado->second.front();
    const db::Rows feito = d.select(Mestre1, QStringLiteral("SELECT NUMERO FROM [PAGAMENTOS DE COMISSOES] WHERE cnpj = ? AND "
                                                            "[CODIGO DO MOVIMENTO] = ? ORDER BY NUMERO"),
                                    {nomes[chave].first, codigo});
    qint64 numero = 0;
    if (feito.rowCount > 1) continue;
    if (feito.rowCount == 1) {
      numero = db::toInteger(feito.values.front());
    } else {
      numero = proximo();
      registrapagamento(d, nomes[chave], numero, codigo, quando);
    }
    porblocos(d, Mestre1, liga, {numero}, linhas);
  }
}

}  // namespace

void decideempresadasindecisas(db::Database& d) {
  if (!db::tableExists(d, Mestre1, QStringLiteral("COMISSOES DE VENDA"))) return;
  const db::Rows r = d.select(Mestre1, QStringLiteral("SELECT id, LANCAMENTO, [NUMERO NOTA], COMISSIONADO, CLIENTE, [tipos anteriores], "
                                                      "[DATA DA NOTA], TOTAL, [PRODUTOS % COMISSÃO], [MAO DE OBRA % COMISSÃO] "
                                                      "FROM [COMISSOES DE VENDA] WHERE cnpj = ? ORDER BY id"),
                              {QString::fromLatin1(EmpresaIndecisa)});
  if (r.rowCount == 0) return;
  const QString primeira = common::primeiraempresa(d, Mestre1);
  std::vector<Indecisa> linhas;
  for (int i = 0; i < r.rowCount; ++i) {
    const QVariant* v = r.values.data() + size_t(i) * 10;
    Indecisa l;
    l.id = v[0];
    l.lancamento = db::toText(v[1]).trimmed();
    l.numero = db::toText(v[2]).trimmed();
    if (l.numero.isEmpty()) l.numero = l.lancamento.section(u'/', 0, 0);
    l.vendedor = dobrado(db::toText(v[3]));
    l.cliente = dobrado(db::toText(v[4]));
    l.tipos = tiposdolancamento(l.lancamento, db::toText(v[5]));
    l.dia = diade(v[6]);
    l.total = db::toMoney(v[7]);
    l.produtos = db::toDouble(v[8]);
    l.servicos = db::toDouble(v[9]);
    linhas.push_back(std::move(l));
  }
  const bool temreceber = db::tableExists(d, Mestre1, QStringLiteral("CONTAS A RECEBER"));
  const struct {
    const char* tabela;
    int semstatus, comstatus;
  } Notas[] = {{"NOTAS", 1, 3}, {"NOTAS1", 2, 4}, {"NFCE", 5, 5}};
  QHash<QString, db::Params> porempresa;
  for (size_t inicio = 0; inicio < linhas.size(); inicio += size_t(PorBloco)) {
    const size_t fim = std::min(linhas.size(), inicio + size_t(PorBloco));
    QStringList codigos, numeros;
    for (size_t k = inicio; k < fim; ++k) {
      if (linhas[k].lancamento.contains(u'/')) codigos << linhas[k].lancamento;
      if (!linhas[k].numero.isEmpty()) numeros << linhas[k].numero;
    }
    codigos.removeDuplicates();
    numeros.removeDuplicates();
    // The receivables of each instalment's code, with their commission;
    // the notes of each number by kind, with their totals.
    QHash<QString, std::vector<Candidata>> doscodigos;
    QHash<QString, QHash<int, std::vector<std::pair<Candidata, std::pair<db::Money, db::Money>>>>> dosnumeros;
    if (temreceber && !codigos.isEmpty()) {
      const db::Rows c = d.select(Mestre1,
                                  QStringLiteral("SELECT CODIGO, cnpj, [CODIGO DO VENDEDOR], [CODIGO CLIENTE], [DATA EMISSAO], COMISSAO "
                                                 "FROM [CONTAS A RECEBER] WHERE CODIGO IN (%1)")
                                      .arg(db::placeholders(codigos.size())),
                                  db::Params(codigos.cbegin(), codigos.cend()));
      for (int i = 0; i < c.rowCount; ++i) {
        const QVariant* v = c.values.data() + size_t(i) * 6;
        Candidata k{{empresadarow(v[1], primeira), dobrado(db::toText(v[2])), dobrado(db::toText(v[3]))}, diade(v[4]), std::nullopt};
        if (!db::isNull(v[5])) k.comissao = db::toMoney(v[5]);
        doscodigos[dobrado(db::toText(v[0]))].push_back(k);
      }
    }
    for (const auto& t : Notas) {
      const QString tabela = QString::fromLatin1(t.tabela);
      if (numeros.isEmpty() || !db::tableExists(d, Mestre1, tabela)) continue;
      const db::Rows n = d.select(Mestre1,
                                  QStringLiteral("SELECT [NUMERO DA NOTA], status, cnpj, VENDEDOR, [CODIGO DO CLIENTE], [DATA EMISSAO], "
                                                 "[VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DOS SERVICOS] FROM [%1] "
                                                 "WHERE [NUMERO DA NOTA] IN (%2)")
                                      .arg(tabela, db::placeholders(numeros.size())),
                                  db::Params(numeros.cbegin(), numeros.cend()));
      for (int i = 0; i < n.rowCount; ++i) {
        const QVariant* v = n.values.data() + size_t(i) * 8;
        const Candidata k{{empresadarow(v[2], primeira), dobrado(db::toText(v[3])), dobrado(db::toText(v[4]))}, diade(v[5]), std::nullopt};
        dosnumeros[dobrado(db::toText(v[0]))][db::toFlag(v[1]) ? t.comstatus : t.semstatus].push_back(
            {k, {db::toMoney(v[6]), db::toMoney(v[7])}});
      }
    }
    for (size_t k = inicio; k < fim; ++k) {
      const Indecisa& l = linhas[k];
      const bool parcela = l.lancamento.contains(u'/');
      std::vector<Candidata> candidatas = doscodigos.value(dobrado(l.lancamento));
      const QHash<int, std::vector<std::pair<Candidata, std::pair<db::Money, db::Money>>>> dotipo = dosnumeros.value(dobrado(l.numero));
      for (const int t : l.tipos)
        for (const auto& [c, totais] : dotipo.value(t)) {
          Candidata n = c;
          // A note's one entry holds its rates applied to the note's totals;
          // an instalment's, a share the receivable tells.
          if (!parcela) n.comissao = totais.first.percent(l.produtos) + totais.second.percent(l.servicos);
          candidatas.push_back(n);
        }
      // Narrowed while a test leaves some: the entry's salesman, then its client.
      const auto filtra = [&](auto&& tem) {
        std::vector<Candidata> restam;
        for (const Candidata& c : candidatas)
          if (tem(c)) restam.push_back(c);
        if (!restam.empty()) candidatas = restam;
      };
      filtra([&](const Candidata& c) { return c.dono.vendedor == l.vendedor; });
      filtra([&](const Candidata& c) { return c.dono.cliente == l.cliente; });
      QSet<QString> concordam, discordam;
      QString cnpj;
      for (const Candidata& c : candidatas) {
        if (!concorda(l, c)) {
          discordam.insert(dobrado(c.dono.cnpj));
          continue;
        }
        concordam.insert(dobrado(c.dono.cnpj));
        cnpj = c.dono.cnpj;
      }
      if (concordam.size() == 1 && !cnpj.isEmpty()) porempresa[cnpj] << l.id;
    }
  }
  const QString carimba = QStringLiteral("UPDATE [COMISSOES DE VENDA] SET cnpj = ? WHERE cnpj = '?' AND id IN (%1)");
  db::Params decididas;
  for (auto it = porempresa.cbegin(); it != porempresa.cend(); ++it) {
    porblocos(d, Mestre1, carimba, {it.key()}, it.value());
    decididas += it.value();
  }
  // The update's turn keeps every other writer out: the numbering goes on
  // from the highest, as the payments the update records.
  ligaaopagamento(d, decididas, [&d] {
    return db::toInteger(d.select(Mestre1, QStringLiteral("SELECT MAX(NUMERO) FROM [PAGAMENTOS DE COMISSOES]")).values.at(0)) + 1;
  });
}

std::vector<EntradaSemEmpresa> entradassemempresa(const db::Connection& bnc) {
  std::vector<EntradaSemEmpresa> r;
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT id, COMISSIONADO, LANCAMENTO, [NUMERO NOTA], CLIENTE, [DATA DA NOTA], TOTAL, "
                                                    "PAGO, [DATA DO PAGAMENTO] FROM [COMISSOES DE VENDA] WHERE cnpj = ? ORDER BY id"),
                                     {QString::fromLatin1(EmpresaIndecisa)});
  for (int i = 0; i < rs.count(); ++i)
    r.push_back({db::toInteger(rs.valueAt(i, 0)), db::toText(rs.valueAt(i, 1)), db::toText(rs.valueAt(i, 2)),
                 db::toText(rs.valueAt(i, 3)), db::toText(rs.valueAt(i, 4)), diade(rs.valueAt(i, 5)), db::toMoney(rs.valueAt(i, 6)),
                 db::toFlag(rs.valueAt(i, 7)), diade(rs.valueAt(i, 8))});
  return r;
}

bool daempresaaentrada(const db::Connection& bnc, qint64 id, const QString& cnpj) {
  if (cnpj.trimmed().isEmpty() || cnpj == QLatin1String(EmpresaIndecisa)) return false;
  db::Transaction tx(bnc.database());
  if (bnc.query(QStringLiteral("SELECT id FROM [COMISSOES DE VENDA] WHERE id = ? AND cnpj = ? FOR UPDATE"),
                {id, QString::fromLatin1(EmpresaIndecisa)})
          .count() == 0)
    return false;
  {
    // A paid entry is final: the user's choice of its company is the one
    // change it takes.
    db::NamedUndo undo(bnc.database(), QStringLiteral("empresa dada à comissão pelo usuário"));
    bnc.execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET cnpj = ? WHERE id = ?"), {cnpj, id});
    ligaaopagamento(bnc.database(), {id},
                    [&bnc] { return db::next_number(bnc, QStringLiteral("PAGAMENTOS DE COMISSOES"), QStringLiteral("NUMERO")); });
  }
  tx.commit();
  return true;
}

}  // namespace sales
