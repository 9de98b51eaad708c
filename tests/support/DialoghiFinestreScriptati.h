#pragma once
// The window tests' seam: a modal form runs the next queued callback on the live form instead
// of blocking; the callback clicks and types as a user would.
#include "support/DialoghiScriptati.h"
#include "ui/DialoghiFinestre.h"

#include <QApplication>
#include <QDialog>
#include <functional>

class DialoghiFinestreScriptati : public Scripted<DialoghiFinestre> {
public:
    std::deque<std::function<void(QDialog&)>> modalActions;
    std::vector<QString> modalTitles;

    int showModal(QDialog& form) override {
        modalTitles.push_back(form.windowTitle());
        if (modalActions.empty()) {
            ADD_FAILURE() << "unexpected modal form " << form.windowTitle().toStdString();
            return QDialog::Rejected;
        }
        auto action = std::move(modalActions.front());
        modalActions.pop_front();
        form.setResult(QDialog::Rejected);
        form.show();
        QApplication::processEvents();
        action(form);
        if (form.isVisible()) form.hide();
        return form.result();
    }
};
