#include "setup/lumendo/lumendo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/installation.h"
#include "common/text_routines.h"
#include "core/first_run.h"
#include "core/settings_file.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/shell.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/text_width.h"
#include "setup/lumendo/lumendo_fields.h"
#include "setup/lumendo/lumendo_record.h"

namespace setup {
namespace {

struct Field {
  int index;
  const char* caption;
  int maxLength;
  const char* column;
};
// In tab order.
constexpr Field Fields[] = {
    {0, "Empresa", 50, "NOME"},
    {1, "Fantasia", 35, "NATUREZA"},
    {2, "Endereço", 35, "ENDERECO"},
    {14, "Numero", 18, "numero"},
    {3, "Bairro", 20, "BAIRRO"},
    {4, "Cidade", 20, "CIDADE"},
    {5, "U.F", 2, "ESTADO"},
    {6, "Telefone", 15, "TELEFONE"},
    {7, "Cep", 9, "CEP"},
    {8, "Fax", 15, "FAX"},
    {9, "Cnpj", 18, "CGC"},
    {10, "Insc Est:", 18, "INSC ESTADUAL"},
    {15, "Insc Est ST:", 18, "iestST"},
    {16, "Insc Municp:", 18, "IMunic"},
    {11, "Cct Inmetro", 20, "CERTIFICADO DE CAPACITACAO"},
    {12, "E-Mail", 80, "EMAIL"},
    {13, "Pessoa de Contato", 80, "CONTATO"},
    {17, "Cod Mun IBGE:", 18, "codigo municipio"},
    {18, "CNAE:", 18, "CNAE"},
    {19, "SMTP:", 80, "servidor smtp"},
    {20, "Login:", 80, "login"},
    {21, "Senha:", 80, "senha"},
};

constexpr int SmtpHost = 19;
constexpr int SmtpPassword = 21;
// The mail account's host, login and password go to the mail server as typed.
bool keptAsTyped(int index) { return index >= SmtpHost && index <= SmtpPassword; }

void warn(const QString& text) { ui::dialogs().msgBox(text, ui::vbExclamation, QStringLiteral("Atenção")); }

}  // namespace

Lumendo::Lumendo(db::RecordSet& empresa, const QString& cnpj)
    : ui::FormBase(QStringLiteral("Lumendo")), empresa_(empresa), cnpjproposto_(cnpj) {
  setWindowTitle(QStringLiteral("Cadastro da Empresa"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setStyleSheet(QStringLiteral("setup--Lumendo { background: #f5f0e1; } QLineEdit { font-weight: bold; }"));
  ui::FormBuilder b(*this);
  auto* outer = new QVBoxLayout(this);
  auto* frame = new QGroupBox(this);
  outer->addWidget(frame);
  auto* grid = new QGridLayout(frame);
  int row = 0, col = 0;
  for (const Field& f : Fields) {
    QLabel* label = b.add(L, f.index, frame);
    label->setText(QString::fromUtf8(f.caption));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit* field = b.add(t, f.index, frame);
    field->setMaxLength(f.maxLength);
    const bool wide = f.index == 0 || f.index == 1 || f.index == 13;
    if (wide && col != 0) {
      ++row;
      col = 0;
    }
    grid->addWidget(label, row, col);
    grid->addWidget(field, row, col + 1, 1, wide ? 3 : 1);
    if (f.index == 9 || f.index == 18) label->setText(label->text() + QStringLiteral(" <span style='color:red'>*</span>"));
    if (f.index == 15 || f.index == 16) field->setPlaceholderText(QStringLiteral("Se não tiver coloque Zero"));
    ui::fitBoxToLength(*field);
    if (wide || col == 2) {
      ++row;
      col = 0;
    } else {
      col = 2;
    }
  }
  t[SmtpPassword]->setEchoMode(QLineEdit::Password);
  command1 = b.add<QPushButton>(QStringLiteral("command1"), frame);
  command1->setText(QStringLiteral("Salvar e Sair"));
  command1->setAutoDefault(true);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), frame);
  Check1->setText(QStringLiteral("Epp"));
  grid->addWidget(Check1, ++row, 0, 1, 2);
  grid->addWidget(command1, ++row, 0, 1, 4);

  b.onGotFocus(t, &Lumendo::t_GotFocus);
  b.onKeyPress(t, &Lumendo::t_KeyPress);
  b.onLostFocus(t, &Lumendo::t_LostFocus);
  b.onClick(command1, &Lumendo::command1_Click);
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void Lumendo::Form_Activate() {
  QGuiApplication::restoreOverrideCursor();
  if (filled_) return;
  filled_ = true;
  t[0]->setFocus();
  if (empresa_.count() == 0) {
    // The CNPJ typed in the first run is not asked again.
    t[9]->setText(cnpjproposto_);
    return;
  }
  empresa_.moveFirst();
  for (const Field& f : Fields) {
    if (f.index == SmtpPassword) continue;  // a secret is never shown again
    const db::Value v = empresa_[f.column];
    if (f.index >= 17)
      t[f.index]->setText(v.isNull() ? QString() : v.text());
    else if (!v.isNull())
      t[f.index]->setText(v.text());
  }
  if (!empresa_["epp"].isNull()) Check1->setChecked(empresa_["epp"].toBool());
}

void Lumendo::Form_QueryUnload(int&, int) { ui::shell().endProgram(0); }

void Lumendo::t_GotFocus(int Index) { ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength); }

void Lumendo::t_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
  } else if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
  }
}

void Lumendo::t_LostFocus(int Index) {
  QLineEdit& f = *t[Index];
  // The mail account keeps its letters as typed: changing their case would
  // make the mail server refuse the login.
  f.setText(keptAsTyped(Index) ? f.text().trimmed() : f.text().trimmed().toUpper());
  const QString text = f.text();
  switch (Index) {
    case 6:
    case 8:
      if (!text.contains(u'-')) f.setText(mascaratelefone(text));
      break;
    case 7:
      if (!text.contains(u'-')) f.setText(common::aplicamascara(text, QStringLiteral("@@@@@-@@@")));
      break;
    case 9:
      f.setText(conferecnpj(f));
      break;
    case 10:
      if (text != QLatin1String("ISENTO") && !text.contains(u'.'))
        f.setText(common::aplicamascara(text, QStringLiteral("@@@.@@@.@@@.@@@")));
      break;
    default:
      break;
  }
}

void Lumendo::command1_Click() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  auto refuse = [](const QString& text, QLineEdit* focus) {
    warn(text);
    QGuiApplication::restoreOverrideCursor();
    if (focus) focus->setFocus();
  };
  if (t[0]->text().trimmed().isEmpty()) return refuse(QStringLiteral("Entre o Nome da Empresa Por Favor"), nullptr);
  if (t[18]->text().trimmed().isEmpty()) return refuse(QStringLiteral("Preencha o Campo.: CNAE"), t[18]);
  if (t[9]->text().trimmed().isEmpty()) return refuse(QStringLiteral("Preencha o Campo.: CNPJ"), t[9]);
  const bool keepPassword = t[SmtpPassword]->text().trimmed().isEmpty() && empresa_.count() > 0;
  // A typed mail password is kept sealed with the installation's key.
  if (!t[SmtpPassword]->text().trimmed().isEmpty() && !common::temchavesmtp())
    return refuse(
        QStringLiteral("A senha do e-mail não pode ser gravada: a instalação não tem a chave smtp ([chaves] em instalacao.ini)."),
        t[SmtpPassword]);
  // A mail account left empty stays empty: "0" would be tried as the
  // server, the login and the password.
  for (const Field& f : Fields)
    if (!keptAsTyped(f.index) && t[f.index]->text().trimmed().isEmpty()) t[f.index]->setText(QStringLiteral("0"));
  EmpresaDigitada dados;
  for (const Field& f : Fields) {
    if (f.index == SmtpPassword) {
      if (!keepPassword) dados.senhasmtp = t[f.index]->text();  // left empty: the stored one stays
      continue;
    }
    dados.colunas.emplace_back(QString::fromLatin1(f.column), t[f.index]->text());
  }
  dados.epp = Check1->isChecked();
  try {
    gravaempresadigitada(db::connections().get(QStringLiteral("BNC")), dados);
  } catch (const std::exception& e) {
    QGuiApplication::restoreOverrideCursor();
    warn(platform::errorText(e));
    ui::shell().endProgram(1);
  }
  QGuiApplication::restoreOverrideCursor();
  warn(QStringLiteral("Queira por Gentileza Reiniciar o Programa!! Por Favor"));
  ui::shell().endProgram(0);
}

int runLumendo() {
  core::StartupState& st = core::startup();
  // One copy at a time for the installation: the lock lives in its program folder.
  QLockFile lock(QDir(st.pastaprograma).filePath(QString::fromLatin1(LockFileName)));
  if (!lock.tryLock(0)) {
    if (lock.error() == QLockFile::LockFailedError) {
      warn(QStringLiteral("O Lumendo já está aberto."));
      return 0;
    }
    warn(QStringLiteral("O Lumendo não pôde criar %1 na pasta do programa %2.")
             .arg(QString::fromLatin1(LockFileName), QDir::toNativeSeparators(st.pastaprograma)));
    return 1;
  }
  std::optional<core::SettingsFile> settings;
  try {
    settings = core::readSettingsFile(st.pastaprograma);
  } catch (const std::exception& e) {
    warn(platform::errorText(e));
    return 1;
  }
  if (!settings) {
    warn(QStringLiteral("Arquivo Server.dap Nao encontrado!!"));
    return 1;
  }
  // The key that seals the mail password: read when the save needs it.
  common::carregainstalacao(st.pastaprograma);
  common::usapastadados(settings->pastadados);
  db::RecordSet empresa;
  try {
    db::ConnectionSet& set = db::connections();
    set.setServer(core::serverSettings(*settings));
    set.define(QStringLiteral("BNC"), QStringLiteral("mestre1"));
    set.open(QStringLiteral("BNC"));
    empresa.open(set.get(QStringLiteral("BNC")), QStringLiteral("SELECT * FROM [empresa] ORDER BY id"));
  } catch (const std::exception& e) {
    warn(platform::errorText(e));
    return 1;
  }
  Lumendo form(empresa, core::cnpjprimeiraempresa(settings->pastadados));
  form.load();
  form.show();
  return QApplication::exec();
}

}  // namespace setup
