#pragma once
// Shared state of the shared routines: the message title, the scratch
// values that routines and forms of every area hand on to each other, and
// the choices the pickers and small dialogs leave for their callers.

#include <QString>
#include <QStringList>
#include <array>

#include "platform/db/money.h"

namespace common {

struct Shared {
  // Title of the program's messages: "Atenção", and after login
  // "Atencão : " followed by the user's name.
  QString titulomsg = QStringLiteral("Atenção");

  // Scratch values the shared routines work in; nobody keeps a value of
  // their own in them across such a call.
  QString textoaux;
  qint16 indiceaux = 0;
  int acumulado1 = 0;
  int laco = 0;
  int digito1 = 0;
  int digito2 = 0;
  QString limpezatexto;
  // The kind of the control in hand while a form's controls are cleared (limpacontroles).
  qint16 encontrado = 0;
  // The order or quote being imported into a note was written off stock already.
  bool pedidobaixado = false;
  QString linha;  // "word" while a report is exported in Word format
  // Scratch texts; 41 and 42 hand a unit (asset number, INDICE) to the
  // component checklist.
  std::array<QString, 51> textos{};

  // The general help of the screen was offered since the last form loaded.
  bool ajudaexibida = false;
  // Step code of the forms that keep one (0 idle, 1 editing).
  int etapa = 0;
  // 1 once the login window has closed: the start page then refreshes.
  int recarregarinicio = 0;

  // Verdict of the last date normalisation.
  bool datavalida = false;
  // The period texts (day/month/year) the period dialog writes.
  QString datainicial;
  QString datafinal;
  // The pickers' choices.
  QString codigoescolhido;
  QString codigorapida;
  QString enderecosemail;
  QString opcaoform;
  QString codigoselecionado;
  // The order the withdrawal order form hands to the identification form.
  QString ordemidentificacao;
  // The code of the party a list form opened from a register works on.
  QString codigorelacionado;
  // The index of the tree node or documents-list item clicked last.
  qint16 itemselecionado = 0;
  // The two-digit quote year the quote forms start from.
  QString anoorcamento;
  // The opening mode of the second line's order form: 0 none, 1 a new
  // order of the post, 2 a saved order, 4 a number picked in its list.
  int modoavulso1 = 0;
  // The document the documents editor presents: its kind (1 Word, 2
  // Excel) and its name, or for a deletion the whole path of its file.
  qint16 tipodocumento = 0;
  QString nomedocumento;
  // An address or file path handed to the next form (the browser form).
  QString caminhoarquivo;
  // The running price of a services panel.
  db::Money custoservicos;
  // The size of the file an FTP download fetches.
  qint64 tamanhoarquivo = 0;
  // The split recipient list of the mail composer.
  QStringList destinatarios;
  // The failure flag of the Word class.
  bool erroword = false;
  // The last whole-number answer of an input box (a cash register number).
  qint16 resposta = 0;
  // A file handed to the next form (text viewer, mail composer).
  QString arquivoanexo;
  // The note mode of the fiscal note form and the two flags of the
  // service-invoice cancellation's wait, which the wait clock serves.
  qint16 tiponota = 0;
  bool aguardacancelamento = false;
  bool esperaconcluida = false;
  // The test agent of the discharge-test sheets ("AG", "CO2", "PQS", "HALLON", "ESA").
  QString chaveensaio;
  // 1 when the main menu opened the company register, whose "Sair" then only closes it.
  int empresapelomenu = 0;
  // False once the help buttons were switched off: the shortcuts window is not wanted.
  bool mostraratalhos = true;
};

Shared& shared();
// Back to the start values (tests).
void resetShared();

}  // namespace common
