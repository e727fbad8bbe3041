#pragma once

#include <functional>

class QWidget;

/// The handler sees each key press before the widget does, and answers true to consume it.
void filterKeys(QWidget *widget, std::function<bool(int key)> handler);

/// Return and Enter end what is typed into the field, and do not reach the dialog's default button.
void keepReturnKey(QWidget *field);
