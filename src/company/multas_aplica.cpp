// The save of the settings row: every box is checked and converted first,
// the row is written in one statement, and only then are the in-memory
// copy and the audit log brought up to date.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <limits>
#include <vector>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/multas.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/rights.h"

namespace company {
namespace {

// A column of the row by position, or by name where no reader uses its place.
struct Destino {
  int posicao = -1;
  QString nome;
};
Destino em(int posicao) { return {posicao, {}}; }
Destino em(const char* nome) { return {-1, QString::fromUtf8(nome)}; }

struct Escrita {
  int passo;
  Destino destino;
  QVariant valor;
};

// A box whose text cannot go into its column: the step it belongs to and
// the box that gets the focus.
struct Recusa {
  int passo;
  QWidget* caixa;
};

void caixaErro(int passo, int numero) {
  ui::dialogs().msgBox(QStringLiteral("Erro na linha %1 Erro: %2").arg(passo).arg(numero), ui::vbOKOnly | ui::vbExclamation,
                       QStringLiteral("aplicerr"));
}

}  // namespace

bool multas::aplica() {
  // 20-150: the digit limits, before anything else.
  const double digitosnota = numeroinicial(M[19]->text());
  if (digitosnota < 0) M[19]->setText(QStringLiteral("0"));
  if (digitosnota > 10) {
    common::exibemensagem(QStringLiteral("Maximo São 10 Digitos!"), 48);
    mostra(M[19]);
    return false;
  }
  const double digitospatrimonio = numeroinicial(M[20]->text());
  if (digitospatrimonio < 0) M[20]->setText(QStringLiteral("0"));
  if (digitospatrimonio > 18) {
    common::exibemensagem(QStringLiteral("Maximo São 18 Digitos!"), 48);
    mostra(M[20]);
    return false;
  }

  // 180-260: the save right makes the row, the alter right changes it.
  db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsmultas"));
  try {
    if (!rs.isOpen()) rs.open(common::bancsenha(), QStringLiteral("SELECT * FROM MULTAS"));
  } catch (const platform::NumberedError& e) {
    caixaErro(180, e.number());
    return false;
  }
  const bool novo = rs.count() < 1;
  const security::Direitos& d = security::direitos();
  if (novo && !d.podegravar) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a gravar!"), 48);
    return false;
  }
  if (!novo && !d.podealterar) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a Alterar!"), 48);
    return false;
  }

  // 300-320: the boxes up to m(20) are never written empty.
  for (int i = 0; i <= 20; ++i)
    if (M[i]->text().isEmpty()) M[i]->setText(QStringLiteral("0"));
  // 640-660: the services limit is a whole number, 15 when none is given.
  {
    const double v = numerolocal(M[14]->text()).value_or(0);
    M[14]->setText(v == 0 ? QStringLiteral("15") : textolocal(std::floor(v)));
  }
  // 900: the retention limit.
  if (M[24]->text().isEmpty()) M[24]->setText(QStringLiteral("0"));

  // 330-990: every value, converted before anything is written.
  std::vector<Escrita> escritas;
  std::optional<Recusa> recusa;
  const auto numero = [&](int passo, Destino destino, int caixa, bool vazioNulo = false) {
    if (recusa) return;
    const QString texto = M[caixa]->text();
    if (vazioNulo && texto.trimmed().isEmpty()) {
      escritas.push_back({passo, destino, QVariant()});
      return;
    }
    const std::optional<double> v = numerolocal(texto);
    if (!v) {
      recusa = Recusa{passo, M[caixa]};
      return;
    }
    escritas.push_back({passo, destino, *v});
  };
  const auto inteiro = [&](int passo, Destino destino, int caixa, bool vazioNulo = false) {
    if (recusa) return;
    const QString texto = M[caixa]->text();
    if (vazioNulo && texto.trimmed().isEmpty()) {
      escritas.push_back({passo, destino, QVariant()});
      return;
    }
    const std::optional<double> v = numerolocal(texto);
    if (!v || std::floor(*v) != *v || std::fabs(*v) > std::numeric_limits<qint32>::max()) {
      recusa = Recusa{passo, M[caixa]};
      return;
    }
    escritas.push_back({passo, destino, qint32(*v)});
  };
  const auto marca = [&](int passo, Destino destino, QCheckBox* c) { escritas.push_back({passo, destino, c->isChecked()}); };
  const auto codigo = [&](int passo, Destino destino, QLineEdit* e) {
    // Format "00": a number gets at least two digits, other text stays.
    QString s = e->text();
    if (const std::optional<double> v = numerolocal(s)) s = QString::number(qint64(std::llround(*v))).rightJustified(2, u'0');
    escritas.push_back({passo, destino, s});
  };
  const auto texto = [&](int passo, Destino destino, const QString& s) { escritas.push_back({passo, destino, s}); };

  for (int i = 0; i <= 9; ++i) numero(330 + 10 * i, em(i), i);
  inteiro(430, em("tamanhonfe"), 22, true);
  marca(440, em(10), ch[1]);
  marca(450, em(11), ch[2]);
  marca(460, em(12), ch[3]);
  marca(470, em(13), ch[5]);
  marca(480, em(14), ch[0]);
  marca(490, em(15), ch[12]);
  marca(500, em(16), ch[4]);
  numero(510, em(17), 13);
  numero(520, em(18), 11);
  numero(530, em(19), 10);
  numero(540, em(20), 12);
  marca(550, em(21), ch[7]);
  marca(560, em(22), ch[8]);
  marca(570, em(23), ch[9]);
  marca(580, em(24), ch[10]);
  marca(590, em(25), ch[11]);
  marca(600, em(26), ch[13]);
  codigo(610, em(27), t[0]);
  codigo(620, em(28), t[1]);
  codigo(630, em(29), t[2]);
  numero(660, em(31), 14);
  marca(670, em(30), ch[6]);
  marca(680, em(32), ch[14]);
  marca(690, em(33), ch[15]);
  marca(700, em(34), ch[16]);
  marca(710, em(35), ch[17]);
  marca(720, em("reter iss pf"), ch[18]);
  inteiro(730, em(36), 15);
  texto(740, em(37), t[5]->text());
  texto(750, em(38), t[4]->text());
  numero(760, em(39), 16);
  numero(770, em(40), 17);
  numero(780, em(41), 18);
  numero(790, em("IRRF"), 21, true);
  marca(800, em(42), ch[20]);
  marca(810, em("liberaorc"), ch[21]);
  marca(820, em("localizar"), ch[19]);
  inteiro(830, em("numero nota"), 19);
  // The release passwords are kept as hashes; a blank box keeps the stored one.
  if (!Text6->text().isEmpty()) texto(840, em("liberacao"), security::hashsenha(Text6->text()));
  if (!Text8->text().isEmpty()) texto(850, em("liberacao1"), security::hashsenha(Text8->text()));
  inteiro(860, em("patrimonio"), 20);
  texto(870, em("emailadmin"), Text1->text());
  texto(880, em("localuninfe"), Text4->text());
  texto(890, em("siteboleto"), Text7->text());
  numero(910, em("limiteretencao"), 24);
  marca(920, em("LUCROREAL"), Check1[0]);
  marca(990, em("auditar email"), Check3);
  if (recusa) {
    caixaErro(recusa->passo, db::err::TypeMismatch);
    mostra(recusa->caixa);
    return false;
  }

  // 1010: one update of the row, or one insert of the first one.
  int passo = 1010;
  try {
    if (novo)
      rs.addNew();
    else
      rs.moveFirst();
    for (const Escrita& e : escritas) {
      passo = e.passo;
      if (e.destino.posicao >= 0)
        rs.set(e.destino.posicao, e.valor);
      else
        rs.set(e.destino.nome, e.valor);
    }
    passo = 1010;
    rs.update();
  } catch (const platform::NumberedError& e) {
    rs.cancelUpdate();
    caixaErro(passo, e.number());
    return false;
  }
  Text6->clear();
  Text8->clear();

  // 1020: the audit row, once the row is written.
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Alterou Configurações do Sistema!!, "), windowTitle(),
                        QStringLiteral("false"));

  // 1030-1250: the in-memory copy, as every station loads it.
  common::SystemSettings& c = common::configuracoes();
  try {
    rs.requery();
    rs.moveFirst();
  } catch (const std::exception&) {
  }
  common::copiaconfiguracao(rs);
  c.limiteretencao = numerolocal(M[24]->text()).value_or(0);
  c.percentualmora = c.valor(0);
  c.percentualmulta = c.valor(1);
  c.valorlucroreal = numerolocal(M[14]->text()).value_or(0);
  c.pastauninfe = Text4->text();
  c.auditaremail = Check3->isChecked() ? -1 : 0;
  return true;
}

}  // namespace company
