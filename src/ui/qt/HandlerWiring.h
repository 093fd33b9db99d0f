#pragma once
// One way for every form to connect its handlers: each runs through RunHandler, so an error
// escaping a handler is shown in the error box and the program goes on.
#include "ui/qt/Messages.h"

#include <QObject>

namespace sweepora {

template <class Sender, class Signal, class Form>
void WireHandler(Sender* sender, Signal signal, Form* form, void (Form::*handler)()) {
    QObject::connect(sender, signal, form,
                     [form, handler] { RunHandler([form, handler] { (form->*handler)(); }); });
}

} // namespace sweepora
