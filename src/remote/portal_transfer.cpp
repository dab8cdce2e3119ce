/*
 * Checks a portal request, then copies the ticked sections of one service order from two local
 * databases into the portal and turns the outcome into a result with a user message. For each
 * section, local rows are read first, the portal's old rows are deleted, and each row is inserted
 * through its column map; hose tests and service records also pass each row on to the equipment
 * register. One object carries the keys, the request and the current step number through all this,
 * and that step ends up in the error text. The portal writes sit between opening the transaction
 * and its commit, so the refusals have to come before it. The small value functions at the end
 * settle how numbers, texts and months are written, and the rows and the register share them.
 */
#include "remote/portal_transfer.h"

#include <QDateTime>
#include <QLocale>
#include <QMetaType>
#include <QStringList>
#include <functional>
#include <span>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "registers/portal_account.h"
#include "remote/portal_schema.h"

namespace remote {
namespace {

// Stands in for a missing date in two places: the Data form of the column maps and the last
// maintenance of an item whose record has no exit day.
const QDateTime kDataVazia(QDate(1900, 1, 1), QTime(0, 0));

// The row in hand: a column the local table lacks reads as null.
QVariant campo(const db::RecordSet& rs, const char* coluna) {
  const QString nome = QString::fromUtf8(coluna);
  // The index is tested before the value is read, so a name that is wrong in a map or in a call
  // raises no error here; it shows up as the null value of its form.
  return rs.fieldIndex(nome) < 0 ? QVariant() : rs.value(nome);
}

// Null counts as not ticked. A caller that must tell null from false has to test for null itself,
// as atualizaitem does with TESTE.
bool marcado(const QVariant& v) { return !db::isNull(v) && db::toFlag(v); }

// The keys of every portal row of the transfer.
struct Chaves {
  qint64 empresa;
  int regiao;
  int cidade;
  QVariant valor(const char* nome) const {
    const QString n = QString::fromLatin1(nome).toLower();
    if (n == QLatin1String("empresa")) return empresa;
    // Whatever is neither empresa nor regiao gives the city, so a Chave entry in a map must carry
    // one of the three key names; upper or lower case makes no difference.
    return n == QLatin1String("regiao") ? regiao : cidade;
  }
};

QVariant valor(const ColunaPortal& c, const db::RecordSet& rs, const Chaves& chaves) {
  // Keys are settled before the row is touched, because for them `local` holds the name of a key
  // and not a column of the local table.
  if (c.forma == Forma::Chave) return chaves.valor(c.local);
  const QVariant v = campo(rs, c.local);
  switch (c.forma) {
    case Forma::Texto:
      return textolocal(v);
    case Forma::SimNao:
      return db::isNull(v) ? QString() : QString::fromLatin1(db::toFlag(v) ? "True" : "False");
    case Forma::Data:
      return db::isNull(v) ? kDataVazia : db::toDateTime(v);
    case Forma::PontoTexto:
      // The text form brings a decimal comma, which is turned back into a point: 12.5 becomes
      // "12,5" and then "12.5".
      return textolocal(v).replace(u',', u'.');
    // PontoNumero leaves the switch for the return below it. Chave has already returned above and
    // is listed so that the switch names each form.
    case Forma::PontoNumero:
    case Forma::Chave:
      break;
  }
  return pontonumero(v);
}

// Brackets are needed because portal names contain spaces: TIPO and DATA FABRICACAO become
// "[TIPO], [DATA FABRICACAO]".
QString colunas(const QStringList& nomes) {
  QStringList l;
  for (const QString& n : nomes) l << u'[' + n + u']';
  return l.join(QStringLiteral(", "));
}

// `valores` holds SQL text, either "?" or a literal such as NOW(), and pairs with `nomes` by
// position. Data belongs in the bound parameters, one for each "?" and in the same order.
QString insercao(const QString& tabela, const QStringList& nomes, const QStringList& valores) {
  return QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(tabela, colunas(nomes), valores.join(QStringLiteral(", ")));
}

// The insert of a mapped table, every value bound.
QString insercaomapeada(const QString& tabela, std::span<const ColunaPortal> mapa) {
  // Names and marks both follow the order of the map. copia walks the same map to bind the values,
  // so the order of the map alone decides which value reaches which column.
  QStringList nomes;
  for (const ColunaPortal& c : mapa) nomes << QString::fromUtf8(c.portal);
  QStringList marcas;
  for (qsizetype i = 0; i < nomes.size(); ++i) marcas << QStringLiteral("?");
  return insercao(tabela, nomes, marcas);
}

// Lives for one transfer. It keeps references to the databases and the request, so both must
// outlast it.
class Transferencia {
 public:
  // The keys are stored as empresa, regiao, cidade, while the statements below bind empresa,
  // cidade, regiao; keep the two orders apart when adding one. The company name is cut to its
  // first 50 characters.
  Transferencia(const BasesPortal& b, const PedidoPortal& p, qint64 empresa, const QString& nomeempresa, const QDate& hoje)
      : b_(b), p_(p), chaves_{empresa, p.regiao, p.cidade}, inspecionadora_(nomeempresa.left(50)), hoje_(hoje) {}

  // The step under way, set before the work it stands for, so that after an exception it still
  // tells where the transfer stopped. It is shown to the user and returned in the result.
  int passo = 0;

  // Removes the order's rows of one portal table for this company, region
  // and city, then copies the local rows read into it.
  // `coluna` holds the order's number there; `extra` narrows the rows replaced.
  void copia(int passoapaga, const char* tabela, std::span<const ColunaPortal> mapa, const char* coluna, const char* extra,
             db::RecordSet& locais, const std::function<void(const db::RecordSet&)>& depois = {}) {
    const QString nome = QString::fromUtf8(tabela);
    passo = passoapaga;
    // `extra` is pasted into the statement as it stands, so it must begin with a space and bring
    // no "?" of its own: exactly four values are bound. Rows of the same order under another
    // company, city or region stay.
    b_.portal.execute(QStringLiteral("DELETE FROM [%1] WHERE [%2] = ? AND empresa = ? AND cidade = ? AND regiao = ?%3")
                          .arg(nome, QString::fromLatin1(coluna), QString::fromLatin1(extra)),
                      {p_.ordem, chaves_.empresa, chaves_.cidade, chaves_.regiao});
    const QString sql = insercaomapeada(nome, mapa);
    // Inserts are numbered 40 above their delete: the header deletes at step 290 and inserts at
    // 330.
    passo = passoapaga + 40;
    // The delete above has already run and does not depend on how many rows were read.
    for (locais.moveFirst(); !locais.eof(); locais.moveNext()) {
      db::Params valores;
      for (const ColunaPortal& c : mapa) valores << valor(c, locais, chaves_);
      b_.portal.execute(sql, valores);
      // Called once the row is on the portal and while `locais` still stands on it, so the
      // callback reads the fields of that same row.
      if (depois) depois(locais);
    }
  }

  // `sql` must have exactly one "?", which takes the order's number. The step is set first so that
  // a failed read is reported under its own number.
  db::RecordSet le(const db::Connection& conn, int numero, const QString& sql) {
    passo = numero;
    db::RecordSet rs;
    rs.open(conn, sql, {p_.ordem});
    return rs;
  }

  // A hose of the order on the register, unless the register has it.
  void registramangueira(const db::RecordSet& t) {
    passo = 1100;
    const QVariant identificacao = textolocal(campo(t, "IDENTIFICACAO"));
    // A known hose is left as it is, unlike the items of registraitem, which are updated. The type
    // MG is part of the search, so another kind of equipment with the same number does not count.
    // A hose listed twice in the order is added once, since the second search sees the first
    // insert.
    if (achaitem(identificacao, QStringLiteral("MG")).count() > 0) return;
    passo = 1120;
    const QString tipo = textolocal(campo(t, "TIPO"));
    // With type 2 and length 15 this gives "MANGUEIRA DE INCENDIO Tipo: 2 15 M".
    const QString descricao = QStringLiteral("MANGUEIRA DE INCENDIO Tipo: ") + tipo + u' ' +
                              textolocal(campo(t, "COMPRIMENTO NOMINAL")) + QStringLiteral(" M");
    const QString proxima = textolocal(campo(t, "PROXIMO MANUTENCAO"));
    // Typing a place also decides the last inspection: with one, the new hose gets the current
    // time; without one, NULL.
    const bool comlocal = !p_.localizacao.isEmpty();
    passo = 1240;
    // Three lists must stay in step: 27 columns, 27 SQL values, and one bound value for each of
    // the 19 "?" among them. Changing a literal to "?" or back shifts the parameters that follow.
    // The condemned flag is the reverse of the final approval, so a null approval gives "1".
    b_.portal.execute(insercao(QStringLiteral("MATERIAIS"),
                               {"predio",
                                "PATRIMONIO",
                                "condenado",
                                "cilindro",
                                "NUMERO DE SERIE",
                                "DOCUMENTO",
                                "DATA FABRICACAO",
                                "ULTIMO TESTE",
                                "FABRICANTE",
                                "TIPO",
                                "CAPACIDADE",
                                "MEDIDAS",
                                "SELO",
                                "PROXIMA RECARGA",
                                "PROXIMO TESTE",
                                "OBSERVACOES",
                                "LOCALIZACAO",
                                "UNIDADE MEDIDA",
                                "DATA CADASTRO",
                                "DESCRICAO",
                                "empresa",
                                "cidade",
                                "regiao",
                                "DATA ATUALIZACAO",
                                "PERIODO INSPECAO",
                                "ULTIMA INSPECAO",
                                "EPI"},
                               {"?", "?", "?", "0", "?", "?",     "?", "?", "?", "?", "0",     "0",  "?",
                                "?", "?", "?", "?", "?", "NOW()", "?", "?", "?", "?", "NOW()", "30", comlocal ? "NOW()" : "NULL",
                                "0"}),
                      {p_.predio, identificacao, QString::fromLatin1(marcado(campo(t, "RESULTADO FINAL APROV")) ? "0" : "1"),
                       identificacao, textolocal(campo(t, "OSNUMERO")), textolocal(campo(t, "MESANO DE FABRICACAO")), proxima,
                       textolocal(campo(t, "MARCA DO DUTO FLEXIVEL")), QStringLiteral("MG"), identificacao, proxima, proxima,
                       textolocal(campo(t, "OBSERVACOES")), p_.localizacao, QStringLiteral("UN"), descricao, chaves_.empresa,
                       chaves_.cidade, chaves_.regiao});
  }

  // A service record's item on the register: added when the register
  // lacks it, brought up to date when it holds it.
  void registraitem(const db::RecordSet& h) {
    passo = 1620;
    const QString patrimonio = textolocal(campo(h, "NUMERO FABRICANTE"));
    const QString tipo = textolocal(campo(h, "TIPO"));
    const db::RecordSet achado = achaitem(patrimonio, tipo);
    passo = 1800;
    const QVariant saida = campo(h, "DATA SAIDA");
    // Stays an invalid date when the record has no exit date; the three values below each choose
    // their own substitute for that case.
    const QDate diasaida = db::isNull(saida) ? QDate() : db::toDate(saida);
    // Without an exit day the month of `hoje_` is taken, while the next inspection stays empty and
    // the maintenance date becomes 1 January 1900.
    const QString ultimainspecao = mesano(diasaida.isValid() ? diasaida : hoje_);
    // Thirty days are added, not a calendar month: an exit on 15 March 2024 gives "04/2024", but
    // one on 31 January 2024 falls on 1 March and gives "03/2024".
    const QString proximainspecao = mesano(diasaida.isValid() ? diasaida.addDays(30) : QDate());
    const QVariant manutencao = diasaida.isValid() ? db::toDateTime(saida) : kDataVazia;
    // An APROVADO that is null counts as not approved, so the item is marked condemned.
    const QString condenado = QString::fromLatin1(marcado(campo(h, "APROVADO")) ? "0" : "1");
    if (achado.count() > 0) {
      atualizaitem(h, achado, ultimainspecao, proximainspecao, manutencao, condenado);
      return;
    }
    const bool comlocal = !p_.localizacao.isEmpty();
    // The order here fixes the order of `marcas` and `valores` below. The 30 names take 28 bound
    // values, because two of them are filled by NOW().
    QStringList nomes{"predio",          "PATRIMONIO",       "condenado",      "cilindro",          "NUMERO DE SERIE",
                      "DOCUMENTO",       "DATA FABRICACAO",  "ULTIMO TESTE",   "FABRICANTE",        "TIPO",
                      "CAPACIDADE",      "MEDIDAS",          "SELO",           "PROXIMA RECARGA",   "PROXIMO TESTE",
                      "OBSERVACOES",     "LOCALIZACAO",      "UNIDADE MEDIDA", "DATA CADASTRO",     "DESCRICAO",
                      "empresa",         "cidade",           "regiao",         "DATA ATUALIZACAO",  "PERIODO INSPECAO",
                      "ULTIMA INSPECAO", "PROXIMA INSPECAO", "ULTIMA RECARGA", "ultima manutencao", "EPI"};
    QStringList marcas;
    // The prefixes pick out DATA CADASTRO and DATA ATUALIZACAO, while DATA FABRICACAO keeps its
    // "?". A new column beginning with "DATA C" or "DATA A" would also get NOW() and must then
    // have no entry in `valores`.
    for (const QString& n : nomes)
      marcas << (n.startsWith(QLatin1String("DATA C")) || n.startsWith(QLatin1String("DATA A")) ? QStringLiteral("NOW()")
                                                                                                : QStringLiteral("?"));
    // A place typed in the request wins over the one in the service record. The last recharge is
    // filled only when RECARGA is ticked.
    db::Params valores{p_.predio,
                       patrimonio,
                       condenado,
                       tipoextintor(tipo) ? 1 : 0,
                       textolocal(campo(h, "NUMERO NO CLIENTE")),
                       textolocal(campo(h, "ORDEM RETIRADA")),
                       textolocal(campo(h, "MES/ANO FABRICACAO")),
                       textolocal(campo(h, "MES/ANO ULTIMO TESTE")),
                       textolocal(campo(h, "MARCA/FABRICANTE")),
                       tipo,
                       pontonumero(campo(h, "CAPACIDADE NORMAL")),
                       textolocal(campo(h, "PESO CILINDRO CHEIO")),
                       textolocal(campo(h, "NUMERO DO SELO")),
                       textolocal(campo(h, "PROXIMA INSP/REC")),
                       textolocal(campo(h, "PROXIMO TESTE")),
                       textolocal(campo(h, "OBSERVACAO")),
                       comlocal ? p_.localizacao : textolocal(campo(h, "LOCALIZACAO")),
                       textolocal(campo(h, "UNIDADE")),
                       descricaoitem(tipo, campo(h, "CAPACIDADE NORMAL"), campo(h, "UNIDADE")),
                       chaves_.empresa,
                       chaves_.cidade,
                       chaves_.regiao,
                       30,
                       ultimainspecao,
                       proximainspecao,
                       marcado(campo(h, "RECARGA")) ? ultimainspecao : QString(),
                       manutencao,
                       0};
    // The two extra columns go to the end of all three lists, in the same order, which keeps
    // names, marks and values paired.
    if (comlocal) {
      nomes << QStringLiteral("Capacidade Extintora") << QStringLiteral("NORMA");
      marcas << QStringLiteral("?") << QStringLiteral("?");
      valores << textolocal(campo(h, "CAP EXTINTORA")) << textolocal(campo(h, "NORMA"));
    }
    passo = comlocal ? 1920 : 1940;
    const QString sql = insercao(QStringLiteral("MATERIAIS"), nomes, marcas);
    passo = 1960;
    b_.portal.execute(sql, valores);
  }

 private:
  // The register's item of this number and type, the first by its key.
  db::RecordSet achaitem(const QVariant& patrimonio, const QVariant& tipo) {
    // At most one row comes back, so the callers' count is 0 or 1. If the register holds the same
    // number and type more than once, the lowest id is the one updated.
    db::RecordSet rs;
    rs.open(
        b_.portal,
        QStringLiteral("SELECT id, LOCALIZACAO FROM MATERIAIS WHERE PATRIMONIO = ? AND TIPO = ? AND empresa = ? AND cidade = ? "
                       "AND regiao = ? ORDER BY id LIMIT 1"),
        {patrimonio, tipo, chaves_.empresa, chaves_.cidade, chaves_.regiao});
    return rs;
  }

  // An item the register holds: its change of place logged, its service
  // brought up to date, and the norm and capacity when asked for.
  void atualizaitem(const db::RecordSet& h, const db::RecordSet& achado, const QString& ultimainspecao,
                    const QString& proximainspecao, const QVariant& manutencao, const QString& condenado) {
    const QVariant id = achado.value(QStringLiteral("id"));
    // Read before the update further down, which may overwrite the place; the log needs the old
    // one.
    const QVariant anterior = achado.value(QStringLiteral("LOCALIZACAO"));
    const QString patrimonio = textolocal(campo(h, "NUMERO FABRICANTE"));
    passo = 1990;
    // A move is logged only if a place was typed, the register had a non-null one and the two
    // differ beyond letter case: "Sala 1" against "SALA 1" is no move.
    if (!p_.localizacao.isEmpty() && !db::isNull(anterior) && db::toText(anterior).toUpper() != p_.localizacao.toUpper()) {
      passo = 2000;
      b_.portal.execute(
          insercao(QStringLiteral("TRANSFERENCIA DE LOCAL"),
                   {"PATRIMONIO", "LOCALIZACAO ANTERIOR", "DATA DA TRANSFERENCIA", "empresa", "cidade", "regiao",
                    "INSPECIONADORA", "NINSPECIONADORA"},
                   {"?", "?", "NOW()", "?", "?", "?", "?", "?"}),
          {patrimonio, db::toText(anterior), chaves_.empresa, chaves_.cidade, chaves_.regiao, inspecionadora_, inspecionadora_});
    }
    // Every kind of service writes the same values, so the kinds that
    // hold come to one statement; the test kind adds the last test.
    const QVariant teste = campo(h, "TESTE");
    const bool testado = marcado(teste);
    // A recharge needs a TESTE that is present and false. With RECARGA ticked and TESTE null it
    // does not hold, and the item's service data is then updated only if INSPEÇAO is ticked.
    const bool recarregado = marcado(campo(h, "RECARGA")) && !db::isNull(teste) && !testado;
    if (marcado(campo(h, "INSPEÇAO")) || recarregado || testado) {
      // The step names one kind when several hold: the test comes first, then the recharge, then
      // the inspection.
      passo = testado ? 2330 : (recarregado ? 2190 : 2050);
      // The ten "?" here match the first ten entries of `valores` one by one. Later additions must
      // append their text and their value together.
      QString sets = QStringLiteral(
          "[DATA ATUALIZACAO] = NOW(), [ULTIMA INSPECAO] = ?, [PROXIMA RECARGA] = ?, [PROXIMA INSPECAO] = ?, [PROXIMO TESTE] = "
          "?, "
          "SELO = ?, [ultima recarga] = ?, CONDENADO = ?, DOCUMENTO = ?, [ULTIMA MANUTENCAO] = ?, RETIRA = 0, epi = 0, "
          "[no local] = ?");
      db::Params valores{ultimainspecao,
                         textolocal(campo(h, "PROXIMA INSP/REC")),
                         proximainspecao,
                         textolocal(campo(h, "PROXIMO TESTE")),
                         textolocal(campo(h, "NUMERO DO SELO")),
                         ultimainspecao,
                         condenado,
                         textolocal(campo(h, "ORDEM RETIRADA")),
                         manutencao,
                         QStringLiteral("True")};
      if (testado) {
        sets += QStringLiteral(", [ULTIMO TESTE] = ?");
        valores << textolocal(campo(h, "MES/ANO ULTIMO TESTE"));
      }
      // An empty place or building in the request leaves the register's own value alone.
      if (!p_.localizacao.isEmpty()) {
        sets += QStringLiteral(", localizacao = ?");
        valores << p_.localizacao;
      }
      if (!p_.predio.isEmpty()) {
        sets += QStringLiteral(", predio = ?");
        valores << p_.predio;
      }
      // The id has to be bound last, because the WHERE clause closes the statement after all the
      // optional columns.
      valores << id;
      b_.portal.execute(QStringLiteral("UPDATE MATERIAIS SET ") + sets + QStringLiteral(" WHERE id = ?"), valores);
    }
    // Norm and capacity stand outside the block above, so they are written on request even when no
    // kind of service holds. A record without a norm replaces the register's with the text form of
    // null.
    if (p_.norma) {
      passo = 2470;
      b_.portal.execute(QStringLiteral("UPDATE MATERIAIS SET norma = ? WHERE id = ?"), {textolocal(campo(h, "NORMA")), id});
    }
    if (p_.capacidade) {
      passo = 2510;
      b_.portal.execute(QStringLiteral("UPDATE MATERIAIS SET [Capacidade Extintora] = ? WHERE id = ?"),
                        {textolocal(campo(h, "CAP EXTINTORA")), id});
    }
  }

  const BasesPortal& b_;
  const PedidoPortal& p_;
  Chaves chaves_;
  QString inspecionadora_;
  QDate hoje_;
};

// Step 0 marks an outcome with no failed step; a completed transfer returns it too.
ResultadoPortal recusa(const QString& mensagem) { return {Desfecho::Recusada, mensagem, 0}; }

}  // namespace

QString textolocal(const QVariant& v) {
  if (db::isNull(v)) return QString();
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      // Fifteen significant digits hide binary rounding and drop trailing zeros: 12.50 gives
      // "12,5", and 0.1 + 0.2 gives "0,3". From 1e15 upwards the 'g' format switches to an
      // exponent.
      return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
    case QMetaType::QString:
      return v.toString();
    default:
      break;
  }
  return db::toText(v);
}

QVariant pontonumero(const QVariant& v) {
  if (db::isNull(v)) return QVariant();
  // Values that are not text skip the parsing below, which exists for decimal commas.
  if (v.typeId() != QMetaType::QString) return db::toDouble(v);
  bool ok = false;
  // The C locale makes the result independent of the workstation's settings. " 12,5 " gives 12.5,
  // while "1.234,5" turns into "1.234.5", which is no number, and so yields NULL.
  const double n = QLocale::c().toDouble(v.toString().trimmed().replace(u',', u'.'), &ok);
  return ok ? QVariant(n) : QVariant();
}

bool tipoextintor(const QString& tipo) {
  static const QStringList kExtintores{"CO2", "N2", "AP", "AG", "PQS", "PQSI", "PQSABC", "ESA", "ESAM", "FM200"};
  // The list is in capitals, so the type is raised to match: "co2" is found. The whole text must
  // match and spaces are not trimmed.
  return kExtintores.contains(tipo.toUpper(), Qt::CaseSensitive);
}

QString descricaoitem(const QString& tipo, const QVariant& capacidade, const QVariant& unidade) {
  const QString cap = textolocal(capacidade);
  const QString uni = textolocal(unidade);
  // For type CO2, capacity 6 and unit KG this gives "EXTINTOR DE CO2 6 KG".
  if (tipoextintor(tipo)) return QStringLiteral("EXTINTOR DE ") + tipo + u' ' + cap + u' ' + uni;
  const QString t = tipo.toUpper();
  // Stays empty for a type outside the three below, and the description then starts with the type
  // itself.
  QString prefixo;
  if (t == QLatin1String("HD"))
    prefixo = QStringLiteral("CAIXA DE HIDRANTE ");
  else if (t == QLatin1String("PT"))
    prefixo = QStringLiteral("PORTA CORTA FOGO ");
  else if (t == QLatin1String("MG"))
    prefixo = QStringLiteral("MANGUEIRA DE INCENDIO ");
  return prefixo + tipo + cap + u' ' + uni;
}

// registraitem relies on the empty text for an invalid day: it passes a null date when there is no
// exit day.
QString mesano(const QDate& dia) { return dia.isValid() ? dia.toString(QStringLiteral("MM/yyyy")) : QString(); }

QString recusaportal(const PedidoPortal& pedido, const registers::LoginPortal* cliente) {
  // The order of the checks decides which message the user sees when several apply.
  if (pedido.ordem.isEmpty()) return QStringLiteral("Selecione primeiro uma ordem de serviço!!");
  bool algum = false;
  for (bool s : pedido.secoes) algum = algum || s;
  if (!algum) return QStringLiteral("Selecione Algo a transferir!!");
  // The null pointer is tested first, since the other two conditions read through it. A company
  // number that is unreadable text converts to 0 and is refused as well.
  if (!cliente || db::isNull(cliente->empresa) || pontonumero(cliente->empresa).toDouble() <= 0)
    return QStringLiteral(
        "Este Cliente ainda não foi autorizado a ter os dados no site!! Vá no cadastro de clientes e autorize!!");
  return QString();
}

ResultadoPortal transfereordemportal(const BasesPortal& b, const PedidoPortal& p, const registers::LoginPortal* cliente,
                                     const QString& nomeempresa, const QDate& hoje) {
  const QString motivo = recusaportal(p, cliente);
  if (!motivo.isEmpty()) return recusa(motivo);
  // `cliente` can be dereferenced here because recusaportal has already turned away a null pointer
  // and a company number not above 0.
  Transferencia t(b, p, qint64(pontonumero(cliente->empresa).toDouble()), nomeempresa, hoje);
  try {
    // Indexes into `secoes`, in the order of the boxes. The sections below run in another order,
    // so the enumerators must not be rearranged to match it.
    enum { Cabecalho, Andamento, Servicos, Mangueiras, Pecas, PecasMangueira };
    db::RecordSet cabecalho;
    if (p.secoes[Cabecalho]) {
      // Read ahead of the transaction and kept, so that the same rows serve both the check and the
      // copy further down.
      cabecalho = t.le(b.mestre3, 320,
                       QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ? AND [producao p1] = FALSE LIMIT 1"));
      // Checked before the portal is touched: a refused order leaves it as it was.
      t.passo = 340;
      // Both checks belong to the header section and are skipped for a `restrito` login. A missing
      // header is thrown as an error, while an order not yet finalised is returned as a refusal.
      if (!cliente->restrito) {
        if (cabecalho.count() == 0) throw db::DbError(db::err::NoCurrentRecord, QStringLiteral("A ordem não tem cabeçalho"));
        if (cabecalho[QStringLiteral("DATA FINALIZACAO")].isNull())
          return recusa(QStringLiteral("Ordem de serviço ainda Não finalizada, impossivel transferir!!"));
      }
    }
    // From here on the portal is written. Leaving the block by an exception skips the commit at
    // its end, so the sections succeed or fail together.
    db::Transaction tx(b.portal.database());
    // The delete is narrowed to the same kind of header that was read. The portal compares with
    // the text 'False', the local query with a boolean.
    if (p.secoes[Cabecalho]) t.copia(290, "ORDEM", colunasordem(), "NUMERO RETIRADA", " AND [producao p1] = 'False'", cabecalho);
    if (p.secoes[Andamento]) {
      // Only the progress row with the lowest id is read, so the portal receives at most one for
      // the order.
      db::RecordSet rs =
          t.le(b.mestre3, 520, QStringLiteral("SELECT * FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ? ORDER BY id LIMIT 1"));
      t.copia(490, "ANDAMENTO", colunasandamento(), "NUMERO RETIRADA", "", rs);
    }
    if (p.secoes[Pecas]) {
      db::RecordSet rs = t.le(b.mestre3, 640, QStringLiteral("SELECT * FROM PECAS WHERE [CODIGO RETIRADA] = ?"));
      t.copia(620, "PECAS", colunaspecas(), "CODIGO RETIRADA", "", rs);
    }
    if (p.secoes[PecasMangueira]) {
      db::RecordSet rs = t.le(b.mestre4, 760, QStringLiteral("SELECT * FROM [PECAS TESTE DE MANGUEIRA] WHERE OSNUMERO = ?"));
      t.copia(740, "PECAS TESTE DE MANGUEIRA", colunaspecasmangueira(), "OSNUMERO", "", rs);
    }
    if (p.secoes[Mangueiras]) {
      db::RecordSet rs = t.le(b.mestre4, 940, QStringLiteral("SELECT * FROM [TESTE DE MANGUEIRA] WHERE OSNUMERO = ?"));
      // The callback holds a reference to `t` and runs inside copia, so the hose goes to the
      // register in the same transaction as its test row.
      t.copia(920, "TESTE DE MANGUEIRA", colunastestemangueira(), "OSNUMERO", "", rs,
              [&t](const db::RecordSet& r) { t.registramangueira(r); });
    }
    if (p.secoes[Servicos]) {
      db::RecordSet rs = t.le(b.mestre3, 1330, QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"));
      t.copia(1310, "NOVA HIDRO", colunasnovahidro(), "ORDEM RETIRADA", "", rs,
              [&t](const db::RecordSet& r) { t.registraitem(r); });
    }
    // Gives the commit a step of its own, so its failure is not reported under the last section.
    t.passo = 2640;
    tx.commit();
  } catch (const platform::NumberedError& e) {
    // The error text is filled in last, so a "%1" inside it is not taken for a placeholder.
    return {Desfecho::Falhou, QStringLiteral("Erro: %1 Na linha: %2 - %3").arg(e.number()).arg(t.passo).arg(platform::errorText(e)),
            t.passo};
  } catch (const std::exception& e) {
    // Exceptions that carry no number of their own are reported under the fixed number 5.
    return {Desfecho::Falhou, QStringLiteral("Erro: 5 Na linha: %1 - %2").arg(t.passo).arg(platform::errorText(e)), t.passo};
  }
  return {Desfecho::Concluida, QStringLiteral("Pronto Transferido..!"), 0};
}

QString corpoavisoportal(const QString& ordem, const QString& endereco, const QString& usuario, const QString& senha,
                         const QString& empresa, int regiao) {
  // Escaped once and used twice, as the link's target and as its visible text. The escaping covers
  // double quotes too, so the address cannot end the href attribute early.
  const QString e = endereco.toHtmlEscaped();
  return QStringLiteral("Caro Cliente: <BR> Sua Ordem de serviço ") + ordem.toHtmlEscaped() +
         QStringLiteral(
             " foi Atualizada no Site Orbelia. <BR><BR>A partir deste momento os dados de seus equipamentos poderão ser "
             "consultados no endereço <a href=\"") +
         e + QStringLiteral("\">") + e +
         QStringLiteral(
             "</a> <BR><BR> Conforme os equipamentos forem Alterados em nosso sistema eles estarão disponiveis para consulta "
             "<BR><BR> Para acessar seus dados utilize as informações abaixo: <BR><BR>Usuário: ") +
         usuario.toHtmlEscaped() + QStringLiteral("<BR>Senha: ") + senha.toHtmlEscaped() + QStringLiteral("<BR>Empresa: ") +
         empresa.toHtmlEscaped() + QStringLiteral("<BR>Região: ") + QString::number(regiao);
}

}  // namespace remote
