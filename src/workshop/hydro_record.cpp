#include "workshop/hydro_record.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <cmath>

#include "platform/file_error.h"
#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/keys.h"
#include "company/numeros.h"
#include "platform/db/named_rows.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "registers/client_counter.h"
#include "registers/register_values.h"
#include "workshop/seal_record.h"
#include "workshop/unit_list_record.h"

namespace workshop {

// ---- Preferences ----------------------------------------------------------

Preferencias preferenciaspadrao() {
  Preferencias p{};
  p[0] = 1;  // Check1 "Nº Patrimonio"
  for (int i = 0; i <= 7; ++i) p[4 + i] = 1;
  p[4 + 9] = 1;   // "Recarga"
  p[4 + 13] = 1;  // "Troca de Agente"
  return p;
}

QString arquivopreferencias(const QString& pastadados) { return pastadados + QStringLiteral("identif.dap"); }

Preferencias lepreferencias(const QString& arquivo) {
  Preferencias p = preferenciaspadrao();
  QFile f(arquivo);
  if (!f.exists()) return p;
  for (int i = 4; i < NumPreferencias; ++i) p[i] = 0;
  if (!f.open(QIODevice::ReadOnly)) return p;
  const QStringList campos = QString::fromLatin1(f.readAll()).split(u',');
  // The text after the last comma is the line end.
  for (int i = 0; i < NumPreferencias && i + 1 < campos.size(); ++i) {
    bool ok = false;
    const int v = campos[i].trimmed().toInt(&ok);
    if (ok && v >= 0 && v <= 2) p[i] = v;
  }
  return p;
}

QString linhapreferencias(const Preferencias& p) {
  QString linha;
  for (int v : p) linha += QString::number(v) + u',';
  return linha + QStringLiteral("\r\n");
}

bool gravapreferencias(const QString& arquivo, const Preferencias& p, QString* erro) {
  QSaveFile f(arquivo);
  if (f.open(QIODevice::WriteOnly)) {
    f.write(linhapreferencias(p).toLatin1());
    if (f.commit()) return true;
  }
  if (erro) *erro = platform::fileErrorText(f);
  return false;
}

// ---- Order lookup ---------------------------------------------------------

FormaOrdemIdent formaordemident(const QString& t0) {
  const QString aparado = t0.trimmed();
  if (aparado.isEmpty()) return FormaOrdemIdent::Vazia;
  if (t0.size() == 5) return FormaOrdemIdent::Cliente;
  if (aparado.size() < 10) return FormaOrdemIdent::Invalida;
  return FormaOrdemIdent::Ordem;
}

db::RecordSet ordensdocliente(const db::Connection& bnc4, const QString& cliente) {
  return bnc4.query(QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] LIKE ? || '%' AND [producao p1] = FALSE "
                                   "ORDER BY [NUMERO RETIRADA]"),
                    {db::escapeLike(cliente)});
}

db::RecordSet abreordemident(const db::Connection& bnc4, const QString& numero) {
  return bnc4.query(QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ? AND [producao p1] = FALSE"), {numero});
}

bool criaordemident(const db::Connection& bnc4, const QString& numero, const QDate& hoje, bool podegravar, QString* recusa) {
  if (!podegravar) return false;
  const QDateTime dia(hoje, QTime(0, 0));
  db::Transaction tx(bnc4.database());
  // In the order's turn, which every road adding an order takes: of two
  // stations starting the same order at once, the later finds the first's.
  registers::travaordem(bnc4, numero);
  const bool nova = abreordemident(bnc4, numero).count() == 0;
  if (nova && !db::missingNames(bnc4.database(), bnc4.catalog(), QStringLiteral("ORDEM"),
                                {{QStringLiteral("CODIGO CLIENTE"), numero.left(5)}})
                   .empty()) {
    if (recusa) *recusa = QStringLiteral("Cliente Não Cadastrado!");
    return false;
  }
  if (nova)
    bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [DATA EMISSAO], [CODIGO CLIENTE], [DATA RETIRADA], "
                                "[DATA ENTRADA], [DATA SAIDA], RETIRADO, [ATIVO FIXO], [producao p1]) "
                                "VALUES (?, ?, ?, ?, ?, ?, TRUE, FALSE, FALSE)"),
                 {numero, dia, numero.left(5), dia, dia, dia});
  tx.commit();
  return true;
}

void marcatriagem(const db::Connection& bnc4, const QString& numero) {
  bnc4.execute(QStringLiteral("UPDATE ORDEM SET TRIAGEM = NOW() WHERE [NUMERO RETIRADA] = ? AND TRIAGEM IS NULL"), {numero});
}

namespace {

// The unit list's columns, in the grid's order: these, the services, then
// the rest.
const char* const kListaAntes[] = {"NUMERO NO CLIENTE",
                                   "NUMERO FABRICANTE",
                                   "NUMERO DO SELO",
                                   "TIPO",
                                   "CAPACIDADE NORMAL",
                                   "MES/ANO FABRICACAO",
                                   "MES/ANO ULTIMO TESTE",
                                   "ORDEM RETIRADA",
                                   "CODIGO EXTINTOR",
                                   "MARCA/FABRICANTE",
                                   "PRESSAO TRABALHO",
                                   "PESO CILINDRO VAZIO",
                                   "PESO CILINDRO CHEIO",
                                   "VOLUME",
                                   "CAPACIDADE CARGA",
                                   "PRESSAO TESTE",
                                   "TESTADO A PRESS DE",
                                   "VOLUMETRICA INSTANTANEA",
                                   "VOLUMETRICA PERMANENTE",
                                   "PERC DE DEFORMACAO",
                                   "PROXIMA INSP/REC",
                                   "PROXIMO TESTE",
                                   "OBSERVACAO"};
const char* const kListaDepois[] = {"APROVADO",
                                    "NUMERO DO CLIENTE",
                                    "TRANSFERIDO",
                                    "JA EXISTE",
                                    "OBS PRODUCAO",
                                    "TROCA DE AGENTE",
                                    "ULTIMA VISTORIADORA",
                                    "ULTIMA RECARGA",
                                    "EXP ELASTICA",
                                    "LOCALIZACAO",
                                    "UNIDADE",
                                    "FAIXA DE OPERACAO",
                                    "NORMA",
                                    "MEDIDAS",
                                    "DATA SAIDA",
                                    "DEC INTERNA",
                                    "DEC EXTERNA",
                                    "INSPECAO 0",
                                    "CALIBRAGEM ROSCAS",
                                    "NUMERO ORDEM",
                                    "QUANTIDADE",
                                    "NUMERO PINTURA",
                                    "ENSAIO COMPONENTES",
                                    "INSPECAO GERAL",
                                    "PECAS",
                                    "CODIGO REPROVACAO",
                                    "INDICE",
                                    "PRESSURIZACAO",
                                    "PADRAO",
                                    "REVISAO",
                                    "NUMERO",
                                    "CAP EXTINTORA",
                                    "NUMERO LACRE",
                                    "CODIGO PROJETO",
                                    "TARA",
                                    "PERDA MASSA",
                                    "DATA ENTREGA",
                                    "PRODUCAO",
                                    "VALIDA CARGA",
                                    "LOTE MP",
                                    "LOTE MP1",
                                    "Verif Conj segurança",
                                    "Ensaio Pneum Manometro",
                                    "Ensaio Pneum Valvula",
                                    "Subst Conj segurança",
                                    "Ensaio Hidrost Valvula",
                                    "Ensaio Hidrost Mangueira"};
static_assert(std::size(kListaAntes) + kColunasServicos.size() + std::size(kListaDepois) == 83);

}  // namespace

const QString& colunaslista() {
  static const QString lista = [] {
    QStringList cols;
    const auto poe = [&cols](const char* c) {
      const QString nome = QString::fromUtf8(c);
      cols << (nome == QLatin1String("NUMERO NO CLIENTE")   ? QStringLiteral("[NUMERO NO CLIENTE] AS Cilindro")
               : nome == QLatin1String("NUMERO FABRICANTE") ? QStringLiteral("[NUMERO FABRICANTE] AS Patrimonio")
               : nome == QLatin1String("NUMERO DO SELO")    ? QStringLiteral("[NUMERO DO SELO] AS SELO")
               : nome == QLatin1String("CAPACIDADE NORMAL") ? QStringLiteral("[CAPACIDADE NORMAL] AS Capacidade")
                                                            : u'[' + nome + u']');
    };
    for (const char* c : kListaAntes) poe(c);
    for (const char* c : kColunasServicos) poe(c);
    for (const char* c : kListaDepois) poe(c);
    return cols.join(u',');
  }();
  return lista;
}

namespace {

const QString& selecaolista() {
  static const QString sql =
      QStringLiteral("SELECT %1 FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? ORDER BY INDICE").arg(colunaslista());
  return sql;
}

}  // namespace

db::RecordSet unidadesdaordem(const db::Connection& bnc4, const QString& numero) { return bnc4.query(selecaolista(), {numero}); }

db::RecordSet unidadespatrimonio(const db::Connection& bnc4, const QString& numero, const QString& patrimonio) {
  return bnc4.query(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND [NUMERO FABRICANTE] = ? "
                                   "ORDER BY INDICE DESC"),
                    {numero, patrimonio});
}

db::RecordSet unidadepeloindice(const db::Connection& bnc4, qint64 indice) {
  return bnc4.query(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE INDICE = ?"), {indice});
}

db::RecordSet unidadedalista(const db::Connection& bnc4, qint64 indice) {
  return bnc4.query(QStringLiteral("SELECT %1 FROM [NOVA HIDRO] WHERE INDICE = ?").arg(colunaslista()), {indice});
}

db::RecordSet unidadesserie(const db::Connection& bnc4, const QString& numero, const QString& serie, const QString& servico) {
  if (servico.isEmpty())
    return bnc4.query(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND [NUMERO NO CLIENTE] = ? "
                                     "ORDER BY INDICE DESC"),
                      {numero, serie});
  return bnc4.query(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND [NUMERO NO CLIENTE] = ? AND "
                                   "[CODIGO EXTINTOR] = ? ORDER BY INDICE DESC"),
                    {numero, serie, servico});
}

// ---- Month/year dates -----------------------------------------------------

namespace {

// The number the characters form; 0 when they form none.
int valor(QStringView s) {
  bool ok = false;
  const int v = s.toString().toInt(&ok);
  return ok ? v : 0;
}

QString quatrodigitos(QStringView s) { return QStringLiteral("%1").arg(valor(s), 4, 10, QChar(u'0')); }

}  // namespace

QString completamesano(const QString& texto) {
  QString s = texto;
  if (s.size() == 1) s.clear();
  if (s.size() == 2) s = QString::number((valor(s) >= 70 && valor(s) <= 99 ? 1900 : 2000) + valor(s));
  if (s.size() == 3) s = quatrodigitos(s);
  if (s.size() == 4) {
    if (valor(QStringView(s).left(2)) > 12) return quatrodigitos(s);
    const int ano = valor(QStringView(s).right(2));
    if (ano >= 70 && ano <= 99) return s.left(2) + u'/' + QString::number(1900 + ano);
    return s.left(2) + QStringLiteral("/20") + s.right(2);
  }
  if (s.size() == 5 || s.size() == 6) {
    const QString d = QStringLiteral("%1").arg(valor(s), 6, 10, QChar(u'0'));
    return d.left(2) + u'/' + d.right(4);
  }
  return s;
}

DataTeste confereultimoteste(const QString& t4) {
  if (t4.isEmpty()) return DataTeste::Vazia;
  if (t4.size() > 4) return common::readDayMonthYear(QStringLiteral("01/") + t4) ? DataTeste::Valida : DataTeste::InvalidaMes;
  if (t4.size() == 4) return common::readDayMonthYear(QStringLiteral("01/01/") + t4) ? DataTeste::Valida : DataTeste::InvalidaAno;
  return DataTeste::Valida;
}

ProximoTeste proximoteste(const EntradaProximoTeste& e) {
  ProximoTeste r{e.proximoteste, false};
  const QDate base = e.saida.value_or(e.hoje);
  const QString anobase = QString::number(base.addDays(e.periodo).year());
  const QString anohoje = QString::number(e.hoje.addDays(e.periodo).year());
  if (e.ultimoteste.size() == 4) {
    if (e.teste)
      r.proximoteste = e.proximoteste.isEmpty() ? anobase : anohoje;
    else if (e.proximoteste.isEmpty() && e.temordem)
      r.proximoteste = anobase;
    return r;
  }
  if (!e.teste || !e.proximoteste.isEmpty()) return r;
  if (e.saida) {
    r.proximoteste = QStringLiteral("%1/").arg(e.saida->month(), 2, 10, QChar(u'0')) + anobase;
    const QDate primeiro(e.saida->addDays(e.periodo).year(), e.saida->month(), 1);
    r.presets = primeiro < e.hoje.addDays(e.periodo);
  } else {
    r.proximoteste = QStringLiteral("%1/").arg(e.hoje.month(), 2, 10, QChar(u'0')) + anohoje;
    r.presets = true;
  }
  return r;
}

// ---- Service of a unit ----------------------------------------------------

QStringList fabricantesdotipo(const db::Connection& bnc4, const QString& tipo) {
  const db::RecordSet rs = bnc4.query(
      QStringLiteral("SELECT DISTINCT fabricante FROM normas WHERE tipo = ? AND fabricante IS NOT NULL ORDER BY fabricante"),
      {tipo});
  QStringList lista;
  for (int r = 0; r < rs.count(); ++r) lista << db::toText(rs.valueAt(r, 0));
  return lista;
}

QString completacodigo(const QString& c3) { return c3.size() == 2 ? QStringLiteral("100") + c3 : c3; }

namespace {

QString emanos(double dias) {
  const double anos = std::round(dias / 365.0 * 100.0) / 100.0;
  return QLocale().toString(anos, 'g', 15);
}

}  // namespace

QString textoperiodoinsp(const QString& periodo) {
  const double p = company::numerolocal(periodo).value_or(0);
  if (p <= 0) return QStringLiteral("Periodo de inspeção Inválido");
  return QStringLiteral("Periodo de inspeção:") + periodo + QStringLiteral(" Dias / 365 = ") + emanos(p);
}

QString textoperiodoteste(const QString& periodo) {
  const double p = company::numerolocal(periodo).value_or(0);
  if (p <= 0) return QStringLiteral("Período de Teste Inválido");
  return QStringLiteral("Período de Teste:") + periodo + QStringLiteral(" Dias  / 365 = ") + emanos(p);
}

bool tipomedido(const QString& tipo) {
  return tipo == QLatin1String("MG") || tipo == QLatin1String("PT") || tipo == QLatin1String("SP") || tipo == QLatin1String("HD");
}

// ---- Seal checks ------------------------------------------------------------

ConferenciaSelo conferenciaselo(const db::Connection& bnc6, const db::Connection& bnc4, const QString& selo, const QString& ordem,
                                const QString& serie) {
  ConferenciaSelo r;
  if (!selo.isEmpty()) {
    const db::RecordSet rs =
        bnc6.query(QStringLiteral("SELECT usado, os, danificado FROM selos WHERE [numero selo] = ?"), {selo});
    if (rs.count() == 0) {
      r.recusa = QStringLiteral("Selo Não Esta Cadastrado no Sistema Impossivel Continuar!! ");
      return r;
    }
    if (rs[0].toBool()) {
      const db::Value os = rs[1];
      if (os.isNull())
        r.avisos << QStringLiteral("Selo Já Usado!");
      else if (os.text() != ordem) {
        r.recusa = QStringLiteral("Selo Já Registrado na O.S: ") + os.text() + u'!';
        return r;
      }
    }
    if (rs[2].toBool()) {
      r.recusa = QStringLiteral("Selo Já Lançado Como Danificado!");
      return r;
    }
  }
  if (selo.trimmed().isEmpty()) return r;
  const db::RecordSet un = bnc4.query(
      QStringLiteral("SELECT [ORDEM RETIRADA], [NUMERO NO CLIENTE] FROM [NOVA HIDRO] WHERE [NUMERO DO SELO] = ? ORDER BY INDICE"),
      {selo});
  if (un.count() == 0) return r;
  const db::Value o = un[0], s = un[1];
  if ((!o.isNull() && o.text() != ordem) || (!s.isNull() && s.text() != serie))
    r.recusa = QStringLiteral("Selo Já Registrado na O.S: ") + o.text() + u'!';
  return r;
}

// ---- Load and prefill -------------------------------------------------------

namespace {

// A value as a box shows it: numbers in the station's format.
QString textodovalor(const db::Value& v, const QString& nulo = {}) {
  if (v.isNull()) return nulo;
  const int tipo = v.variant().metaType().id();
  if (tipo == QMetaType::Double || tipo == QMetaType::Float) return company::textolocal(v.toDouble());
  return v.text();
}

// A truth value; anything that does not read as one loads unticked.
int marca(const db::RecordSet& rs, const QString& coluna) {
  try {
    const db::Value v = rs[coluna];
    if (v.isNull()) return 0;
    return v.toBool() ? 1 : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void pegaiten(const db::RecordSet& rs, Equipamento& e) {
  for (int i : {9, 12, 11, 5, 8, 13, 15, 14, 16, 19, 21, 20, 25, 24, 28, 26, 27, 23}) e.t[i].clear();
  e.norma.clear();
  e.projeto.clear();
  e.m[10] = QStringLiteral("0");
  e.ch.fill(0);
  e.aprovado = false;

  const auto le = [&](const char* coluna, const char* nulo = "") -> std::optional<QString> {
    try {
      return textodovalor(rs[QString::fromUtf8(coluna)], QString::fromUtf8(nulo));
    } catch (const std::exception&) {
      return std::nullopt;  // an older table without the column: the box keeps its text
    }
  };
  const auto poe = [&](QString& alvo, const char* coluna, const char* nulo = "") {
    if (auto v = le(coluna, nulo)) alvo = *v;
  };
  poe(e.t11, "NUMERO NO CLIENTE");
  poe(e.t[2], "NUMERO FABRICANTE");
  poe(e.t[3], "MES/ANO FABRICACAO");
  poe(e.t[4], "MES/ANO ULTIMO TESTE");
  poe(e.fabricante, "MARCA/FABRICANTE");
  poe(e.c3, "CODIGO EXTINTOR");
  poe(e.t[6], "TIPO");
  poe(e.t[7], "CAPACIDADE NORMAL");
  poe(e.m[0], "PRESSAO TRABALHO");
  poe(e.m[2], "PESO CILINDRO VAZIO");
  poe(e.m[1], "PESO CILINDRO CHEIO");
  poe(e.m[3], "VOLUME");
  poe(e.m[11], "TARA");
  poe(e.m[12], "PERDA MASSA");
  poe(e.m[4], "CAPACIDADE CARGA");
  // Volume and charge are texts saved with a point ("5.2", " 1.5"): shown
  // as the boxes read them back.
  for (QString* caixa : {&e.m[3], &e.m[4]})
    if (!caixa->trimmed().isEmpty()) *caixa = numerocaixa(*caixa);
  poe(e.m[5], "PRESSAO TESTE", "0");
  poe(e.m[6], "TESTADO A PRESS DE", "0");
  poe(e.m[7], "VOLUMETRICA INSTANTANEA");
  poe(e.m[8], "VOLUMETRICA PERMANENTE");
  poe(e.m[9], "PERC DE DEFORMACAO");
  poe(e.t[10], "NUMERO DO SELO");
  poe(e.t[9], "PROXIMA INSP/REC");
  poe(e.t[12], "PROXIMO TESTE");
  poe(e.t[11], "OBSERVACAO");
  poe(e.t[5], "OBS PRODUCAO");
  e.ch[13] = marca(rs, QStringLiteral("TROCA DE AGENTE"));
  poe(e.t[8], "ULTIMA VISTORIADORA");
  poe(e.t[13], "ULTIMA RECARGA");
  poe(e.m[10], "EXP ELASTICA", "0");
  poe(e.t[15], "UNIDADE");
  poe(e.t[14], "LOCALIZACAO");
  poe(e.t[16], "FAIXA DE OPERACAO");
  poe(e.norma, "NORMA");
  poe(e.t[19], "MEDIDAS");
  poe(e.t[21], "CAP EXTINTORA");
  poe(e.t[20], "NUMERO LACRE");
  poe(e.t[25], "VALIDA CARGA");
  poe(e.t[24], "ENSAIO COMPONENTES");
  poe(e.t[28], "PECAS");
  poe(e.t[26], "LOTE MP");
  poe(e.t[27], "LOTE MP1");
  poe(e.projeto, "CODIGO PROJETO");
  poe(e.t[23], "CODIGO REPROVACAO");

  static const std::pair<const char*, int> caixas[] = {{"DEC INTERNA", 16},
                                                       {"DEC EXTERNA", 15},
                                                       {"INSPECAO 0", 17},
                                                       {"PRESSURIZACAO", 18},
                                                       {"PADRAO", 19},
                                                       {"REVISAO", 20},
                                                       {"CALIBRAGEM ROSCAS", 14},
                                                       {"Verif Conj segurança", 21},
                                                       {"Ensaio Pneum Manometro", 22},
                                                       {"Ensaio Pneum Valvula", 23},
                                                       {"Subst Conj segurança", 24},
                                                       {"Ensaio Hidrost Valvula", 25},
                                                       {"Ensaio Hidrost Mangueira", 26}};
  for (size_t i = 0; i < kColunasServicos.size(); ++i) e.ch[i] = marca(rs, QString::fromUtf8(kColunasServicos[i]));
  for (const auto& [coluna, i] : caixas) e.ch[i] = marca(rs, QString::fromUtf8(coluna));
  e.aprovado = marca(rs, QStringLiteral("APROVADO")) == 1;
}

bool procuraultimo(const db::Connection& bnc4, Equipamento& e) {
  const QString cliente = e.t[0].left(5);
  db::RecordSet rs;
  if (e.porpatrimonio && !e.t[2].trimmed().isEmpty())
    rs = bnc4.query(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [NUMERO FABRICANTE] = ? AND [NUMERO DO CLIENTE] = ? "
                                   "ORDER BY INDICE DESC LIMIT 1"),
                    {e.t[2], cliente});
  else
    rs = bnc4.query(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [CODIGO EXTINTOR] = ? AND [NUMERO NO CLIENTE] = ? "
                                   "AND [NUMERO DO CLIENTE] = ? ORDER BY INDICE DESC LIMIT 1"),
                    {e.c3, e.t11, cliente});
  if (rs.count() == 0) return false;
  const auto v = [&](const char* coluna) { return textodovalor(rs[QString::fromUtf8(coluna)]); };
  e.t11 = v("NUMERO NO CLIENTE");
  e.t[2] = v("NUMERO FABRICANTE");
  e.t[3] = v("MES/ANO FABRICACAO");
  e.t[4] = v("MES/ANO ULTIMO TESTE");
  e.fabricante = v("MARCA/FABRICANTE");
  e.c3 = v("CODIGO EXTINTOR");
  e.t[6] = v("TIPO");
  e.t[7] = v("CAPACIDADE NORMAL");
  if (rs[QStringLiteral("TESTE")].toBool()) {
    const db::Value saida = rs[QStringLiteral("DATA SAIDA")];
    e.t[4] = saida.isNull() ? QString() : saida.toDate().toString(QStringLiteral("MM/yyyy"));
    e.t[8].clear();
    e.t[13].clear();
  } else {
    e.t[8] = v("ULTIMA VISTORIADORA");
    e.t[13] = v("ULTIMA RECARGA");
  }
  e.t[15] = v("UNIDADE");
  e.t[14] = v("LOCALIZACAO");
  e.norma = v("NORMA");
  e.t[21] = v("CAP EXTINTORA");
  e.t[20] = v("NUMERO LACRE");
  e.t[26] = v("LOTE MP");
  e.t[27] = v("LOTE MP1");
  e.projeto = v("CODIGO PROJETO");
  e.t[25] = v("VALIDA CARGA");
  e.t[24] = v("ENSAIO COMPONENTES");
  e.t[28] = v("PECAS");
  return true;
}

void presetsinspecao(std::array<int, 27>& ch, const QString& tipo, QString& m4) {
  const auto poe = [&](std::initializer_list<std::pair<int, int>> faixas, int estado) {
    for (auto [de, ate] : faixas)
      for (int i = de; i <= ate; ++i) ch[i] = estado;
  };
  if (ch[8] == 1) {
    poe({{0, 0}, {7, 7}}, 1);
    poe({{1, 6}, {11, 13}, {18, 26}}, 0);
  }
  if (ch[9] == 1) {
    poe({{0, 2}, {7, 7}, {13, 13}}, 1);
    poe({{3, 6}, {11, 12}}, 0);
  }
  if (ch[10] == 1) {
    ch[8] = 0;
    poe({{0, 7}, {11, 13}}, 1);
    const QString k = tipo.toUpper();
    ch[5] = (k == QLatin1String("AG") || k == QLatin1String("AP")) ? 0 : 1;
  }
  if (ch[10] != 1 && ch[9] != 1) {
    poe({{0, 7}, {11, 13}, {18, 26}}, 0);
    m4 = QStringLiteral("0");
  }
}

ExclusaoUnidade excluiunidade(const db::Connection& bnc, const db::Connection& bnc4, const db::Connection& bnc6, qint64 indice,
                              const QString& usuario, db::RowClaim* excluida) {
  db::Transaction tx(bnc4.database());
  // The unit's seal held before the unit, as every road that moves both takes them.
  const QVariant selo = bnc4.scalar(QStringLiteral("SELECT [NUMERO DO SELO] FROM [NOVA HIDRO] WHERE INDICE = ?"), {indice});
  if (!db::toText(selo).trimmed().isEmpty())
    bnc6.query(QStringLiteral("SELECT [numero selo] FROM selos WHERE [numero selo] = ? FOR UPDATE"), {selo});
  const db::RecordSet apagada =
      bnc4.query(QStringLiteral("DELETE FROM [NOVA HIDRO] WHERE INDICE = ? RETURNING [NUMERO DO SELO], [ORDEM RETIRADA], "
                                "[NUMERO FABRICANTE], [CODIGO EXTINTOR], [NUMERO NO CLIENTE]"),
                 {indice});
  ExclusaoUnidade r;
  if (apagada.count() == 0) {
    if (excluida) {
      db::LoadedRow unidade{true, 0};
      unidade.take(QStringLiteral("INDICE"), indice);
      *excluida = db::claimRow(bnc4, QStringLiteral("NOVA HIDRO"), {QStringLiteral("INDICE = ?"), {indice}}, unidade);
    }
    r.resultado = ExclusaoUnidade::NaoEncontrada;
    return r;
  }
  // Its parts go with it, what they took back to stock: a part whose
  // write-off no movement holds out keeps the unit (nothing is deleted).
  r.peca = devolvepecasdaunidade(bnc, bnc4, apagada[1].text(), apagada[3].text(), apagada[4].text());
  if (r.peca) {
    r.resultado = ExclusaoUnidade::PecaSemMovimento;
    return r;
  }
  if (!apagada[0].text().trimmed().isEmpty()) liberaselo(bnc6, apagada[0].text(), apagada[1].text(), apagada[2].text(), usuario);
  tx.commit();
  return r;
}

// ---- Save -------------------------------------------------------------------

namespace {

const QString kTipoCapacidade = QStringLiteral(
    "Você Precisa Especificar o tipo e Capacidade ou Medidas do Equipamento!\rDê Enter no Campo Serviço. Por Favor!");

// Conversion N: a typed number; blank is no number (NULL); letters refuse.
QVariant numero(const QString& texto) {
  if (texto.trimmed().isEmpty()) return QVariant(QMetaType(QMetaType::Double));
  const std::optional<double> v = company::numerolocal(texto);
  if (!v) throw db::DbError(db::err::TypeMismatch, QStringLiteral("Tipo incompatível: ") + texto);
  return *v;
}

// Conversion NT: the number with a point and a leading blank when not negative.
QVariant numerotexto(const QString& texto) {
  const QVariant n = numero(texto);
  if (db::isNull(n)) return QVariant(QMetaType(QMetaType::QString));
  const double d = n.toDouble();
  const QString s = QString::number(d, 'g', 15);
  return d < 0 ? s : u' ' + s;
}

// The columns of the field map the save writes, in the table's order,
// with what each statement sends.
struct Coluna {
  const char* nome;
  QVariant insercao, atualizacao;
};

std::vector<Coluna> colunasgravadas(const Equipamento& e) {
  // An empty box is an empty text, never NULL.
  const auto T = [](const QString& s) { return QVariant(s.isNull() ? QStringLiteral("") : s); };
  const auto F = [&](int i) { return QVariant(e.ch[i] != 0); };
  const QVariant capacidade = numero(e.t[7]);
  const QVariant deformacao = numero(e.m[9]);
  const QVariant elastica = numero(e.m[10]);
  const QVariant tara = numero(e.m[11]);
  const QVariant perda = numero(e.m[12]);
  const QVariant volume = numero(e.m[3]);
  const QVariant volumetexto = db::isNull(volume) ? QVariant(e.m[3]) : QVariant(QString::number(volume.toDouble(), 'g', 15));
  std::vector<Coluna> c = {
      {"ORDEM RETIRADA", T(e.t[0]), {}},
      {"CODIGO EXTINTOR", T(e.c3), {}},
      {"NUMERO NO CLIENTE", T(e.t11), {}},
      {"NUMERO FABRICANTE", T(e.t[2]), {}},
      {"MES/ANO FABRICACAO", T(e.t[3]), {}},
      {"MES/ANO ULTIMO TESTE", T(e.t[4]), {}},
      {"MARCA/FABRICANTE", T(e.fabricante), {}},
      {"TIPO", T(e.t[6]), {}},
      {"CAPACIDADE NORMAL", capacidade, {}},
      {"PRESSAO TRABALHO", T(e.m[0]), {}},
      {"PESO CILINDRO VAZIO", T(e.m[2]), {}},
      {"PESO CILINDRO CHEIO", T(e.m[1]), {}},
      {"VOLUME", T(e.m[3]), volumetexto},
      {"CAPACIDADE CARGA",
       [&] {
         const QVariant n = numero(e.m[4]);
         return db::isNull(n) ? n : QVariant(QString::number(n.toDouble(), 'g', 15));
       }(),
       numerotexto(e.m[4])},
      {"PRESSAO TESTE", T(e.m[5]), {}},
      {"TESTADO A PRESS DE", T(e.m[6]), {}},
      {"VOLUMETRICA INSTANTANEA", T(e.m[7]), {}},
      {"VOLUMETRICA PERMANENTE", T(e.m[8]), {}},
      {"PERC DE DEFORMACAO", deformacao, {}},
      {"NUMERO DO SELO", T(e.t[10]), {}},
      {"PROXIMA INSP/REC", T(e.t[9]), {}},
      {"PROXIMO TESTE", T(e.t[12]), {}},
      {"OBSERVACAO", T(e.t[11]), {}},
  };
  for (size_t i = 0; i < kColunasServicos.size(); ++i) c.push_back({kColunasServicos[i], F(int(i)), {}});
  c.insert(c.end(), {
                        {"APROVADO", QVariant(e.aprovado), {}},
                        {"NUMERO DO CLIENTE", T(e.t[0].left(5)), {}},
                        {"TRANSFERIDO", QVariant(false), {}},
                        {"OBS PRODUCAO", T(e.t[5]), {}},
                        {"TROCA DE AGENTE", F(13), {}},
                        {"ULTIMA VISTORIADORA", T(e.t[8]), {}},
                        {"ULTIMA RECARGA", T(e.t[13]), {}},
                        {"EXP ELASTICA", elastica, {}},
                        {"LOCALIZACAO", T(e.t[14]), {}},
                        {"UNIDADE", T(e.t[15]), {}},
                        {"FAIXA DE OPERACAO", T(e.t[16]), {}},
                        {"NORMA", T(e.norma), {}},
                        {"MEDIDAS", T(e.t[19]), {}},
                        // DATA SAIDA: bound separately
                        {"DEC INTERNA", F(16), {}},
                        {"DEC EXTERNA", F(15), {}},
                        {"INSPECAO 0", F(17), {}},
                        {"CALIBRAGEM ROSCAS", F(14), {}},
                        {"ENSAIO COMPONENTES", T(e.t[24]), {}},
                        {"PECAS", T(e.t[28]), {}},
                        {"CODIGO REPROVACAO", T(e.t[23]), {}},
                        {"PRESSURIZACAO", F(18), {}},
                        {"PADRAO", F(19), {}},
                        {"REVISAO", F(20), {}},
                        {"CAP EXTINTORA", T(e.t[21]), {}},
                        {"NUMERO LACRE", T(e.t[20]), {}},
                        {"CODIGO PROJETO", T(e.projeto), {}},
                        {"TARA", tara, {}},
                        {"PERDA MASSA", perda, {}},
                        {"PRODUCAO", QVariant(false), {}},
                        {"VALIDA CARGA", T(e.t[25]), {}},
                        {"LOTE MP", T(e.t[26]), {}},
                        {"LOTE MP1", T(e.t[27]), {}},
                        {"Verif Conj segurança", F(21), {}},
                        {"Ensaio Pneum Manometro", F(22), {}},
                        {"Ensaio Pneum Valvula", F(23), {}},
                        {"Subst Conj segurança", F(24), {}},
                        {"Ensaio Hidrost Valvula", F(25), {}},
                        {"Ensaio Hidrost Mangueira", F(26), {}},
                    });
  for (Coluna& k : c)
    if (!k.atualizacao.isValid()) k.atualizacao = k.insercao;
  return c;
}

// A seal that stands on the unit of order `os` and asset number `eq`
// refused for the unit in hand: another order's, or another unit of this
// one; nothing for the unit in hand's own.
QString selodeoutraunidade(const db::Value& os, const db::Value& eq, const QString& ordem, const QString& patrimonio) {
  if (!os.isNull() && os.text() != ordem)
    return QStringLiteral("Sêlo já consta no sistema como lançado em Outra O.S ") + os.text() +
           QStringLiteral(" e não pode ser Lançado!!");
  if (!eq.isNull() && eq.text() != patrimonio)
    return QStringLiteral("Sêlo já consta nesta Ordem de Serviço no equipamento ") + eq.text() +
           QStringLiteral(" e não pode ser Lançado Novamente!!");
  return {};
}

// Why a seal may not go on this unit (order and asset number), from its
// row (danificado, usado, os, equipamento); empty when it may.
QString recusaselo(const db::RecordSet& rs, const QString& ordem, const QString& patrimonio) {
  if (rs.count() == 0) return QStringLiteral("Sêlo Não Consta no sistema não pode ser Lançado!!");
  if (rs[0].toBool()) return QStringLiteral("Sêlo já consta no sistema como danificado e Não pode ser Lançado!!");
  if (rs[1].toBool()) return selodeoutraunidade(rs[2], rs[3], ordem, patrimonio);
  return {};
}

db::RecordSet estadodoselo(const db::Connection& bnc6, const QString& selo) {
  return bnc6.query(QStringLiteral("SELECT danificado, usado, os, equipamento FROM selos WHERE [numero selo] = ?"), {selo});
}

Gravacao recusa(const QString& mensagem, const QString& foco = {}) {
  Gravacao g;
  g.resultado = Gravacao::Recusado;
  g.mensagem = mensagem;
  g.foco = foco;
  return g;
}

// The INDICE of the unit the sheet loaded, when it loaded a stored one.
std::optional<qint64> indicedaunidade(const std::optional<UnidadeLida>& lida) {
  if (!lida || !lida->linha.stored) return std::nullopt;
  const std::optional<QVariant> v = lida->linha.value(QStringLiteral("INDICE"));
  if (!v || db::isNull(*v)) return std::nullopt;
  return db::toInteger(*v);
}

bool mesmovalor(const QVariant& a, const QVariant& b) {
  if (db::isNull(a) || db::isNull(b)) return db::isNull(a) == db::isNull(b);
  return a.toString() == b.toString();
}

// The columns of the update whose value differs from the one the boxes as
// loaded give: what the user changed since (every column when the boxes as
// loaded hold no number a number column takes).
db::ColumnValues mudancas(const std::vector<Coluna>& colunas, Equipamento carregada) {
  for (int i = 0; i <= 11; ++i)
    if (carregada.m[size_t(i)].isEmpty()) carregada.m[size_t(i)] = QStringLiteral("0");
  std::vector<Coluna> antes;
  try {
    antes = colunasgravadas(carregada);
  } catch (const std::exception&) {
    antes.clear();
  }
  db::ColumnValues v;
  for (size_t i = 0; i < colunas.size(); ++i)
    if (antes.size() != colunas.size() || !mesmovalor(colunas[i].atualizacao, antes[i].atualizacao))
      v.push_back({QString::fromUtf8(colunas[i].nome), colunas[i].atualizacao});
  return v;
}

}  // namespace

void travaunidades(const db::Connection& bnc4, const QString& ordem) {
  db::takeKeyTurn(bnc4, QStringLiteral("NOVA HIDRO"), {ordem});
}

QString textoerrogravacao(int numero, const QString& descricao) {
  if (numero == db::err::FileInUse)
    return QStringLiteral(
               "Não foi possivel Salvar, Provavelmente Tem um Terminal Bloqueando o Banco de Dados Tente Novamente depois ou "
               "Feche o Terminal em Questão a MSG a Seguir Indica o Terminal: \r") +
           descricao;
  const QString texto = QStringLiteral("erro ") + QString::number(numero) + QStringLiteral("na linha ") + u'0';
  return descricao.isEmpty() ? texto : texto + QStringLiteral(" - ") + descricao;
}

Gravacao gravaequipamento(const ConexoesGravacao& c, Equipamento& e, bool podegravar, const QString& usuario,
                          const std::optional<UnidadeLida>& lida) {
  if (!podegravar) return recusa(QStringLiteral("Você Não Esta Autorizado a Gravar!"));

  // Required fields, in order, as they stand (blanks are not empty).
  const bool medido = tipomedido(e.t[6]);
  if (e.t[6].isEmpty() && e.t[7].isEmpty() && e.t[19].isEmpty()) return recusa(kTipoCapacidade, QStringLiteral("c3"));
  if (medido && e.t[19].isEmpty())
    return recusa(QStringLiteral("Você Precisa Especificar as medidas do Equipamento!"), QStringLiteral("t(19)"));
  if (!medido && e.t[7].isEmpty()) return recusa(kTipoCapacidade);
  const auto marcada = [&](int i) { return e.ch[i] == 1; };
  if (!marcada(8) && !marcada(9) && !marcada(10) && !marcada(11) && !marcada(12) && !marcada(17))
    return recusa(QStringLiteral("Você Precisa Especificar a Manutenção de Nivel Executada!"), QStringLiteral("ch(8)"));
  if (e.t11.isEmpty()) return recusa(QStringLiteral("O Número de Série Está em Branco!"), QStringLiteral("t11"));
  if (e.t[0].isEmpty()) return recusa(QStringLiteral("O Número da Ordem de Serviço Está em Branco!"), QStringLiteral("t(0)"));
  if (e.c3.isEmpty()) return recusa(QStringLiteral("O Serviço Está em Branco!"), QStringLiteral("c3"));

  Gravacao g;
  try {
    // A first-level maintenance of a service marked for no inspection is a recharge.
    if (e.ch[8] == 1) {
      const std::optional<registers::Servico> s = registers::leservico(c.bnc, e.c3);
      if (s && s->marcar) {
        e.ch[8] = 0;
        e.ch[9] = 1;
      }
    }

    const bool porpatrimonio = e.porpatrimonio && !e.t[2].trimmed().isEmpty();
    const bool usaselo = !e.t[10].trimmed().isEmpty() && e.aprovado;
    std::optional<QDate> datauso;
    if (usaselo) {
      const std::optional<QDateTime> d = common::readDayMonthYear(e.t[17]);
      if (!d || e.t[17].trimmed().isEmpty())
        return recusa(QStringLiteral("Entre a data de Utilização do Selo!!"), QStringLiteral("t(17)"));
      datauso = d->date();
    }

    db::Database& base = c.bnc4.database();
    db::Transaction tr(base);
    if (base.backend() == db::Backend::Postgres) base.executeNative(QStringLiteral("SET LOCAL lock_timeout = '5s'"));
    // The saves of one order's units take turns from the existence test
    // to the commit, so two stations never both find a new unit missing.
    travaunidades(c.bnc4, e.t[0]);
    // The order looked up with its row taken (a key share on the server,
    // which its deletion waits for): one no row holds (deleted meanwhile,
    // or typed and never started) is refused.
    if (!db::missingNames(base, c.bnc4.catalog(), QStringLiteral("NOVA HIDRO"), {{QStringLiteral("ORDEM RETIRADA"), e.t[0]}}).empty())
      return recusa(QStringLiteral("A Ordem de Serviço %1 Não Está Cadastrada: o equipamento não foi salvo.").arg(e.t[0]),
                    QStringLiteral("t(0)"));
    // The seal in the box held before the unit, as every road that moves a
    // seal and its unit together takes them: a recovery, a damage or the
    // list's new asset number another station makes meanwhile is done, or
    // waits for this save.
    if (!e.t[10].trimmed().isEmpty())
      c.bnc6.query(QStringLiteral("SELECT [numero selo] FROM selos WHERE [numero selo] = ? FOR UPDATE"), {e.t[10]});

    // The unit the sheet loaded is its row while the boxes that find a unit
    // show what the load showed: another road's change meanwhile (the
    // list's new asset number) is a change of that row, never a new unit.
    // Boxes its user changed find the unit they name.
    const std::optional<qint64> indicelido = indicedaunidade(lida);
    const auto mudou = [&](const QString& agora, const QString& antes) { return lida && agora != antes; };
    const bool chavemudou =
        mudou(e.t[0], lida ? lida->tela.t[0] : QString()) ||
        (porpatrimonio ? mudou(e.t[2], lida ? lida->tela.t[2] : QString())
                       : mudou(e.c3, lida ? lida->tela.c3 : QString()) || mudou(e.t11, lida ? lida->tela.t11 : QString()));
    const db::SqlCondition dolido{QStringLiteral("INDICE = ?"), {indicelido.value_or(0)}};
    const auto unidades = [&](const db::SqlCondition& onde) {
      return c.bnc4.query(
          QStringLiteral("SELECT INDICE, [NUMERO DO SELO], [NUMERO FABRICANTE] FROM [NOVA HIDRO] WHERE %1 ORDER BY INDICE")
              .arg(onde.sql),
          onde.params);
    };
    const db::RecordSet existe =
        indicelido && !chavemudou
            ? unidades(dolido)
            : unidades(porpatrimonio ? db::SqlCondition{QStringLiteral("[ORDEM RETIRADA] = ? AND [NUMERO FABRICANTE] = ?"),
                                                        {e.t[0], e.t[2]}}
                                     : db::SqlCondition{QStringLiteral("[ORDEM RETIRADA] = ? AND [CODIGO EXTINTOR] = ? AND "
                                                                       "[NUMERO NO CLIENTE] = ?"),
                                                        {e.t[0], e.c3, e.t11}});

    // The unit the sheet loaded, when found again, takes only what its user
    // changed; a loaded unit whose row is gone was deleted meanwhile.
    const bool encontrado = existe.count() > 0;
    int achado = -1;  // the loaded unit's row among those found
    for (int r = 0; indicelido && r < existe.count(); ++r)
      if (db::toInteger(existe.valueAt(r, 0)) == *indicelido) achado = r;
    const bool dolidoachado = achado >= 0;
    if (indicelido && !encontrado && unidades(dolido).count() == 0) {
      g.conflito = db::RowClaim{};
      g.conflito->state = db::RowClaim::State::Deleted;
      return g;
    }
    // A row the sheet did not load (the same new unit stored meanwhile by
    // another station, or another unit the boxes now name) is not written
    // over: the user is told, and saving again on purpose takes it as the
    // row loaded.
    if (encontrado && !dolidoachado) {
      g.conflito = db::claimRow(c.bnc4, QStringLiteral("NOVA HIDRO"),
                                {QStringLiteral("INDICE = ?"), {db::toInteger(existe.valueAt(0, 0))}}, db::LoadedRow{});
      return g;
    }
    // The loaded unit as stored before this save: its seal and asset number.
    const QString seloguardado = dolidoachado ? db::toText(existe.valueAt(achado, 1)) : QString();
    const QString patrimonioguardado = dolidoachado ? db::toText(existe.valueAt(achado, 2)) : QString();
    // The asset number the unit has once saved: the box's where its user
    // typed it (or for a unit new to the order), else the stored one.
    const QString patrimonio = dolidoachado && !mudou(e.t[2], lida->tela.t[2]) ? patrimonioguardado : e.t[2];
    // The seal its user left as loaded while another road took it off the
    // unit (a recovery) or put another on: the unit and the register stay
    // as that road left them.
    const bool selotirado = dolidoachado && lida && e.t[10] == lida->tela.t[10] && seloguardado != e.t[10];
    if (usaselo && !selotirado) {
      // The register names the loaded unit by its stored asset number, a
      // unit new to the order by the box's.
      const QString patrimonioselo = dolidoachado ? patrimonioguardado : e.t[2];
      const QString motivo = recusaselo(estadodoselo(c.bnc6, e.t[10]), e.t[0], patrimonioselo);
      if (!motivo.isEmpty()) return recusa(motivo);
      // A seal is on one unit only: one another unit carries is refused,
      // whatever the register says of it.
      const db::RecordSet dono =
          c.bnc4.query(QStringLiteral("SELECT [ORDEM RETIRADA], [NUMERO FABRICANTE] FROM [NOVA HIDRO] "
                                      "WHERE [NUMERO DO SELO] = ? AND INDICE <> ? ORDER BY INDICE LIMIT 1"),
                       {e.t[10], dolidoachado ? *indicelido : qint64(0)});
      if (dono.count() > 0) {
        const QString outra = selodeoutraunidade(dono[0], dono[1], e.t[0], patrimonio);
        return recusa(!outra.isEmpty() ? outra
                                       : QStringLiteral("Sêlo já consta nesta Ordem de Serviço no equipamento ") +
                                             dono[1].text() + QStringLiteral(" e não pode ser Lançado Novamente!!"));
      }
      // No client, or a null name (read as a null text), is told on the seal.
      const std::optional<QString> nome = registers::nomedocliente(c.bnc, e.t[0].left(5));
      const std::optional<double> capacidade = company::numerolocal(e.t[7]);
      // Taken only while free or already this unit's.
      const qint64 n = c.bnc6.execute(
          QStringLiteral("UPDATE selos SET usado = TRUE, cliente = ?, nomecliente = ?, os = ?, [data uso] = ?, usuario = ?, "
                         "equipamento = ?, tipo = ?, capacidade = ? WHERE [numero selo] = ? AND COALESCE(danificado, FALSE) = "
                         "FALSE AND (COALESCE(usado, FALSE) = FALSE OR ((os IS NULL OR os = ?) AND (equipamento IS NULL OR "
                         "equipamento = ?)))"),
          {e.t[0].left(5), !nome || nome->isNull() ? QStringLiteral("Cliente não Localizado") : *nome, e.t[0],
           QDateTime(*datauso, QTime(0, 0)), usuario, patrimonio, e.t[6],
           capacidade ? QVariant(*capacidade) : QVariant(QMetaType(QMetaType::Double)), e.t[10], e.t[0], patrimonioselo});
      if (n == 0) return recusa(QStringLiteral("Sêlo Não Consta no sistema não pode ser Lançado!!"));
    }

    for (int i = 0; i <= 11; ++i)
      if (e.m[i].isEmpty()) e.m[i] = QStringLiteral("0");
    const std::vector<Coluna> colunas = colunasgravadas(e);  // throws on a number box that holds no number
    std::optional<db::RowClaim> claim;
    if (dolidoachado) {
      claim = db::claimRow(c.bnc4, QStringLiteral("NOVA HIDRO"), dolido, lida->linha, mudancas(colunas, lida->tela));
      if (!claim->free()) {
        g.conflito = claim;
        return g;
      }
    }

    db::Params valores;
    QStringList nomes;
    if (claim) {
      g.indice = *indicelido;
      for (const db::ColumnValue& v : claim->writes) {
        nomes << u'[' + v.name + QStringLiteral("] = ?");
        valores << v.value;
      }
      // A unit changed since its last transfer is transferred again.
      if (!nomes.isEmpty() && !claim->writesColumn(QStringLiteral("TRANSFERIDO"))) {
        nomes << QStringLiteral("[TRANSFERIDO] = ?");
        valores << false;
      }
      valores << g.indice;
      if (!claim->writes.empty())
        c.bnc4.execute(QStringLiteral("UPDATE [NOVA HIDRO] SET %1 WHERE INDICE = ?").arg(nomes.join(u',')), valores);
      g.atualizado = true;
    } else {
      // A unit new to the order.
      const QVariant saida = c.bnc4.scalar(
          QStringLiteral("SELECT [DATA SAIDA] FROM ORDEM WHERE [NUMERO RETIRADA] = ? AND [producao p1] = FALSE"), {e.t[0]});
      QStringList marcas;
      for (const Coluna& k : colunas) {
        nomes << u'[' + QString::fromUtf8(k.nome) + u']';
        marcas << QStringLiteral("?");
        valores << k.insercao;
      }
      nomes << QStringLiteral("[DATA SAIDA]");
      marcas << (db::isNull(saida) ? QStringLiteral("NOW()") : QStringLiteral("?"));
      if (!db::isNull(saida)) valores << saida;
      const db::RecordSet novo = c.bnc4.query(
          QStringLiteral("INSERT INTO [NOVA HIDRO] (%1) VALUES (%2) RETURNING INDICE").arg(nomes.join(u','), marcas.join(u',')),
          valores);
      g.indice = novo[0].toInt();
    }

    // Rejected as the row now stands: a loaded unit whose approval its user
    // left alone keeps the one stored meanwhile.
    const bool aprovado =
        claim && !claim->writesColumn(QStringLiteral("APROVADO"))
            ? db::toFlag(c.bnc4.scalar(QStringLiteral("SELECT APROVADO FROM [NOVA HIDRO] WHERE INDICE = ?"), {g.indice}))
            : e.aprovado;
    if (!aprovado) {
      // The unit written, as it stands: its seal cleared, its parts taken back.
      c.bnc4.execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [numero do selo] = '' WHERE INDICE = ?"), {g.indice});
      const db::RecordSet u = c.bnc4.query(
          QStringLiteral("SELECT [ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE] FROM [NOVA HIDRO] WHERE INDICE = ?"),
          {g.indice});
      // A written-off part no movement can take back keeps the unit as it
      // was: the save is refused, and says which part.
      if (const std::optional<Peca> p = pecasemmovimento(c.bnc, c.bnc4, u[0].text(), u[1].text(), u[2].text()))
        return recusa(textosemmovimento(*p));
      if (!common::executaprocedure(common::chave::BNC4, QStringLiteral("LIMPAR_PECAS_POR_EQUIPAMENTO"),
                                    {u[0].variant(), u[1].variant(), u[2].variant()})) {
        Gravacao falha;  // the procedure runner has shown its error
        falha.resultado = Gravacao::Erro;
        return falha;
      }
      g.reprovado = true;
    }

    const db::LoadedRow agora = db::loadedRow(c.bnc4, QStringLiteral("NOVA HIDRO"), {QStringLiteral("INDICE = ?"), {g.indice}});
    g.gravada = {claim ? claim->saved(agora) : agora, e};
    if (g.reprovado) {
      // The seal cleared is the stored one; the box still showing it is a
      // change of its user's at the next save.
      const QVariant selo = agora.value(QStringLiteral("NUMERO DO SELO")).value_or(QVariant());
      g.gravada.linha.take(QStringLiteral("NUMERO DO SELO"), selo);
      g.gravada.tela.t[10] = db::toText(selo);
    }
    tr.commit();
    if (usaselo) g.estoque = selosemestoque(c.bnc6);
  } catch (const platform::NumberedError& err) {
    g = Gravacao{};
    g.resultado = Gravacao::Erro;
    g.mensagem = textoerrogravacao(err.number(), err.description());
  } catch (const std::exception& err) {
    g = Gravacao{};
    g.resultado = Gravacao::Erro;
    g.mensagem = textoerrogravacao(db::err::GeneralFailure, QString::fromUtf8(err.what()));
  }
  return g;
}

}  // namespace workshop
