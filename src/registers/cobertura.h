#pragma once
// "Cadastrar Empresa de Cobertura": the one coverage company, whose name,
// address and conditions a cover quote prints, with eight percentage
// increases; shown from its row at every activation and saved whenever
// the form closes.

#include <QStringList>

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace registers {

class cobertura : public ui::FormBase {
  Q_OBJECT
 public:
  cobertura();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* GR = nullptr;                               // the company
  ui::ControlArray<QGroupBox> fr{QStringLiteral("fr")};  // fr(0) "Legenda", fr(1) "Lema"
  // t(0) to t(15): the texts by position; the legend t(10), the motto
  // t(11) and the remarks t(15) take several lines.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPlainTextEdit* t10 = nullptr;
  QPlainTextEdit* t11 = nullptr;
  QPlainTextEdit* t15 = nullptr;
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};  // the percentages
  QAction* sai = nullptr;

  // The text of the box at the position, and the box given a text.
  QString texto(int posicao) const;
  void escreve(int posicao, const QString& valor);

  void t_LostFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);

 private:
  QStringList lidos_;  // the row as the form read it when it loaded
  QVariant chave_;     // that row's hidden key
  db::ScreenRow tela_;  // that row as read, by its hidden key
  // Reads the row into lidos_, chave_ and tela_.
  void lerow();
};

}  // namespace registers
