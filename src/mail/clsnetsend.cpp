/*
 * Hands a short text to a MensageiroRede and turns the status it answers into a Portuguese text,
 * kept with its number until the next status or ClearError. Once the service is known to be
 * usable, each outcome of a send passes through registra, which stores it and signals a failure;
 * NetSendMessage adds the signal for success. With no service given, one shared object is used
 * that refuses each message.
 */
#include "mail/clsnetsend.h"

#include "common/msgxp.h"
#include "platform/ui/wait_cursor.h"

namespace mail {

namespace {

class MensageiroSemServico final : public MensageiroRede {
 public:
  bool disponivel() const override { return true; }
  int envia(const QString&, const QString&, const QByteArray&) override { return clsnetsend::statusNaoSuportado; }
};

// Two bytes for each UTF-16 unit, the low one first: "é" (0x00E9) becomes E9 00. A character made
// of a surrogate pair takes four bytes.
QByteArray utf16le(const QString& texto) {
  QByteArray bytes;
  bytes.reserve(texto.size() * 2);
  for (const QChar c : texto) {
    bytes.append(static_cast<char>(c.unicode() & 0xff));
    bytes.append(static_cast<char>(c.unicode() >> 8));
  }
  return bytes;
}

}  // namespace

MensageiroRede& mensageiroDoSistema() {
  static MensageiroSemServico servico;
  return servico;
}

// A service passed in is held by reference and not owned, so it must outlive this object.
clsnetsend::clsnetsend(MensageiroRede* servico, QObject* parent)
    : QObject(parent), servico_(servico ? *servico : mensageiroDoSistema()) {
  nt_ = IsWindowsNTOr2000();
  if (nt_)
    err_ = 0;
  else
    common::exibemensagem(QStringLiteral("Esta Versão Requer Windows NT or Windows 2000."), 16,
                          QStringLiteral("Mensagem de Rede"));
}

bool clsnetsend::IsWindowsNTOr2000() const { return servico_.disponivel(); }

void clsnetsend::ClearError() {
  err_ = 0;
  errorText_.clear();
}

QString clsnetsend::textoStatus(int status) const {
  switch (status) {
    case 0: return QStringLiteral("Mensagem Enviada.");
    case 5: return QStringLiteral("Accesso Negado!");
    case 50: return QStringLiteral("Sua rede não Suporta Este Serviço.");
    case 53: return QStringLiteral("Servidor/Terminal '") + sendFromServer_.toUpper() + QStringLiteral("' Não Existe.");
    case 87: return QStringLiteral("Parametros Especificados Invalidos.");
    case 123: return QStringLiteral("Caracter Invalido ou Mensagem Mal Formada.");
    case 2136: return QStringLiteral("Erro de Rede Ocorreu.");
    case 2273: return QStringLiteral("Usuário/Terminal'") + sendTo_ + QStringLiteral("' não Existe.");
    default: return QStringLiteral("Erro Desconhecido ao Executar o Comando.");
  }
}

// Number and text are stored before the signal goes out, so a slot that asks Err or ErrorText
// finds the new ones.
void clsnetsend::registra(int status) {
  err_ = status;
  errorText_ = textoStatus(status);
  if (status != 0) emit NetSendError(errorText_, err_);
}

bool clsnetsend::NetSendMessage(const QString& destino, const QString& texto) {
  if (!nt_) return false;
  if (!destino.isEmpty()) sendTo_ = destino;
  if (sendTo_.isEmpty()) {
    registra(statusParametroInvalido);
    return false;
  }
  // Like the recipient above, a new text stays in its property even when the send is then refused.
  if (!texto.isEmpty()) message_ = texto;
  // A text whose byte count does not fit the service's count is refused
  // before anything is sent.
  if (message_.size() > maximoCaracteres) {
    registra(statusParametroInvalido);
    return false;
  }
  const ui::WaitCursor ampulheta;
  const QString servidor = destino.isEmpty() ? sendFromServer_ : QString();
  registra(servico_.envia(servidor, sendTo_, utf16le(message_)));
  if (err_ == 0) emit MessageSent();
  return err_ == 0;
}

}  // namespace mail
