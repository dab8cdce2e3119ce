#include "harbora/execucao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>

#include "company/company_record.h"
#include "core/settings_file.h"
#include "harbora/arquivos.h"
#include "harbora/origem.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"

namespace harbora {
namespace {

// Where an update run resumes and what it does not walk, before it starts
// (`antes`) or once it went to its end; empty when nothing is passed over.
QString linhadaretomada(const Retomada& r, bool antes) {
  if (!r.retoma()) return {};
  QStringList fora;
  if (!r.pulados.isEmpty()) fora << QStringLiteral("os catálogos ") + r.pulados.join(QStringLiteral(", "));
  if (!r.ponto.tabela.isEmpty()) fora << QStringLiteral("as tabelas de %1 antes de %2").arg(r.ponto.catalogo, r.ponto.tabela);
  if (fora.isEmpty()) return {};
  const QString onde = r.ponto.tabela.isEmpty() ? r.ponto.catalogo : QStringLiteral("%1, tabela %2").arg(r.ponto.catalogo, r.ponto.tabela);
  return (antes ? QStringLiteral("A atualização recomeça em %1, onde a anterior foi interrompida: não serão percorridos %2.")
                : QStringLiteral("Retomada em %1, onde a anterior foi interrompida: não foram percorridos nesta execução %2."))
      .arg(onde, fora.join(QStringLiteral(" e ")));
}

void registra(const QString& pasta, const QStringList& linhas) {
  QFile f(QDir(pasta).filePath(QStringLiteral("harbora.log")));
  if (!f.open(QIODevice::Append | QIODevice::Text)) return;
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString agora = QDateTime::currentDateTime().toString(Qt::ISODate);
  for (const QString& l : linhas) f.write((agora + u' ' + l + u'\n').toUtf8());
}

// The city of the installation's first company, for the e-mail merge;
// empty when there is none yet.
QString cidadeempresa(db::ConnectionSet& destino) {
  const QString mestre1 = QStringLiteral("mestre1");
  if (!destino.database()->catalogExists(mestre1)) return {};
  destino.define(QStringLiteral("BNC1"), mestre1);
  destino.open(QStringLiteral("BNC1"));
  if (!db::tableExists(*destino.database(), mestre1, QStringLiteral("EMPRESA"))) return {};
  const auto local = company::localdaprimeiraempresa(destino.get(QStringLiteral("BNC1")));
  return local ? local->cidade : QString();
}

}  // namespace

std::unique_ptr<db::Database> abredestino() {
  const Harbora& h = harbora();
  return db::Database::open(core::serverSettings(core::SettingsFile{h.servidorsql, h.tipoinstalacao, h.usuariosql, h.senhasql, h.pastadados}));
}

QStringList tabelaspadrao() { return {QStringLiteral("EMAILS;EMAILS")}; }

Execucao executaatualizacao(const QString& pasta, const QStringList& escolhidas, const OpcoesExecucao& opcoes) {
  Execucao e;
  const Harbora& h = harbora();
  if (h.servidorsql.trimmed().isEmpty()) {
    e.resultado.falhas.push_back({{}, {}, QStringLiteral("Preenha Corretamente os campos SERVIDORORIGEM, Usuario e Senha Por Favor")});
    e.falhas << e.resultado.falhas.back().erro;
    return e;
  }
  db::ConnectionSet destino;
  std::unique_ptr<Origem> origem;
  try {
    destino.adopt(abredestino());
  } catch (const db::DbError& x) {
    const MensagemErro m = mensagemdeerro(x.number(), x.nativeText(), configuracao().telefonesuporte);
    e.resultado.falhas.push_back({{}, {}, x.nativeText(), x.number()});
    e.falhas << (m.linhas.isEmpty() ? x.nativeText() : m.linhas.join(u' '));
    e.linhas << QStringLiteral("destino: ") + e.falhas.back();
    return e;
  }
  if (h.servidororigem.trimmed().isEmpty()) {
    e.transferenciadesligada = true;
    e.linhas << QStringLiteral("transferência desligada: servidorx.dap não nomeia a origem");
  } else {
    try {
      origem = Origem::abre(h.servidororigem, h.usuarioorigem, h.senhaorigem);
    } catch (const db::DbError& x) {
      e.resultado.falhas.push_back({{}, {}, x.nativeText(), x.number()});
      e.falhas << QStringLiteral("origem: ") + x.nativeText();
      e.linhas << e.falhas.back();
      return e;
    }
  }
  const ConfiguracaoHarbora& c = configuracao();
  PedidoAtualizacao p;
  p.corrida = opcoes.corrida;
  p.catalogos = h.nomesbancos;
  p.escolhidas = escolhidas;
  p.pasta = pasta;
  if (p.corrida == Corrida::Atualizacao) p.reinicio = h.pontoreinicio;
  const auto hospedado = [&c](const QString& servidor) {
    return !c.servidorhospedado.isEmpty() && servidor.trimmed().compare(c.servidorhospedado, Qt::CaseInsensitive) == 0;
  };
  if (hospedado(h.servidorsql)) p.prefixo = QStringLiteral("quilmar_");
  if (hospedado(h.servidororigem)) p.prefixoorigem = QStringLiteral("quilmar_");
  p.parar = opcoes.parar;
  p.progresso = opcoes.progresso;
  p.andamento = opcoes.andamento;
  p.checardados = opcoes.checardados;
  try {
    p.cidadeempresa = cidadeempresa(destino);
  } catch (const db::DbError& x) {
    e.linhas << QStringLiteral("cidade da empresa: ") + x.nativeText();
  }
  p.origemgravavel = [&h] {
    return db::Database::open(configuracaodaorigem(h.servidororigem, h.usuarioorigem, h.senhaorigem));
  };
  e.resultado = AJUSTEDEBASES(*destino.database(), origem.get(), opcoes.declaradas.empty() ? db::schema().tables() : opcoes.declaradas, db::procedures(), p);
  // The checkpoint in hand is the one the run left: none once it went to its end.
  if (p.corrida == Corrida::Atualizacao) {
    try {
      harbora().pontoreinicio = lepontoreinicio(pasta);
    } catch (const std::exception& x) {
      e.linhas << QStringLiteral("ponto de reinício: ") + QString::fromUtf8(x.what());
    }
  }
  const ResultadoAtualizacao& r = e.resultado;
  for (const QString& s : r.catalogoscriados) e.linhas << QStringLiteral("catálogo criado: ") + s;
  for (const QString& s : r.tabelascriadas) e.linhas << QStringLiteral("tabela criada: ") + s;
  for (const QString& s : r.colunasincluidas) e.linhas << QStringLiteral("coluna incluída: ") + s;
  for (const QString& s : r.extrasdaorigem) e.linhas << QStringLiteral("só na origem: ") + s;
  for (const QString& s : r.copiadas) e.linhas << QStringLiteral("registros copiados: ") + s;
  for (const QString& s : r.mantidas) e.linhas << QStringLiteral("origem vazia, registros mantidos: ") + s;
  if (!r.vazias.isEmpty()) e.linhas << QStringLiteral("vazias na origem e no destino: %1").arg(r.vazias.size());
  if (r.senhasreseladas > 0) e.linhas << QStringLiteral("senhas seladas de novo com a chave desta instalação: %1").arg(r.senhasreseladas);
  for (const QString& s : r.passosarefazer) e.linhas << QStringLiteral("passo a refazer na próxima abertura: ") + s;
  QSet<int> vistos;
  for (const Falha& f : r.falhas) {
    if (f.tabela.isEmpty() && f.numero != 0 && !vistos.contains(f.numero)) {
      vistos.insert(f.numero);
      const MensagemErro m = mensagemdeerro(f.numero, f.erro, c.telefonesuporte);
      if (m.mostra && !m.linhas.isEmpty()) e.caixas.push_back(m);
      e.fatal = e.fatal || m.fatal;
    }
    QString onde = f.catalogo;
    if (!f.tabela.isEmpty()) onde += u'.' + f.tabela;
    e.falhas << (onde.isEmpty() ? f.erro : onde + QStringLiteral(": ") + f.erro);
    e.linhas << QStringLiteral("falhou: ") + e.falhas.back();
  }
  // A damaged catalog is checked and repaired before the program ends.
  for (const Falha& f : r.falhas)
    if (f.tabela.isEmpty() && f.numero == db::err::CorruptFile && !f.catalogo.isEmpty()) {
      const ResultadoReparo reparo = reparabanco(*destino.database(), f.catalogo, pasta);
      e.reparos.push_back(reparo);
      e.linhas << linhadoreparo(reparo);
    }
  if (r.parado) e.linhas << QStringLiteral("interrompido; o ponto de reinício ficou em ") + QString::fromLatin1(ArquivoReinicio);
  return e;
}

QString linhadoreparo(const ResultadoReparo& r) {
  if (!r.erro.isEmpty()) return QStringLiteral("reparo de %1 falhou: %2").arg(r.catalogo, r.erro);
  if (r.reparado()) return QStringLiteral("reparo de %1: catálogo íntegro").arg(r.catalogo);
  return QStringLiteral("reparo de %1: ficaram danos (%2); o arquivo foi mantido").arg(r.catalogo, r.restantes.join(QStringLiteral("; ")));
}

QString avisoderetomada() {
  const Harbora& h = harbora();
  return linhadaretomada(retomadade(h.nomesbancos, h.pontoreinicio, db::schema().tables()), true);
}

QString textofinal(const Execucao& e) {
  // Rows that came over from an origin short of data steps are carried at the next start, however the run ended.
  const QString passos = linhadospassos(e.resultado);
  const QString depois = passos.isEmpty() ? QString() : u'\n' + passos;
  if (e.resultado.parado) return QStringLiteral("Processo interrompido") + depois;
  const QString retomada = linhadaretomada(e.resultado.retomada, false);
  if (e.falhas.isEmpty()) {
    const QString fim = retomada.isEmpty() ? QStringLiteral("Pronto!!") : retomada;
    return (e.transferenciadesligada ? fim + QStringLiteral("\nTransferência desligada: servidorx.dap não nomeia a origem")
                                     : fim) +
           depois;
  }
  return QStringLiteral("Falharam:\n") + e.falhas.join(u'\n') + (retomada.isEmpty() ? QString() : u'\n' + retomada) + depois;
}

int executaautomatico(const QString& pasta) {
  const QStringList avisos = iniciaharbora(pasta).avisos;
  QStringList inicio{QStringLiteral("início da atualização automática")};
  if (const QString aviso = avisoderetomada(); !aviso.isEmpty()) inicio << aviso;
  registra(pasta, inicio + avisos);
  const Execucao e = executaatualizacao(pasta, tabelaspadrao());
  QStringList caixas;
  for (const MensagemErro& m : e.caixas) caixas << QStringLiteral("caixa: ") + m.linhas.join(u' ');
  registra(pasta, caixas + e.linhas + QStringList{e.ok() ? QStringLiteral("fim: ") + textofinal(e) : QStringLiteral("fim com falhas")});
  return e.ok() ? 0 : 1;
}

}  // namespace harbora
