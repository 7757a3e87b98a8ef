// The steps of an "answer dialog" … "end" block: a modal dialog (or
// property sheet) operated by its controls, through the platform's input
// calls as a person works it.
//
//   page N             a click on tab N of the sheet's tab row
//   type ID TEXT       TEXT typed into control ID, replacing what it holds
//   click ID           a left click at the centre of control ID
//   pick ID INDEX      the list of control ID opened and its item INDEX clicked
//   key NAME           a key (TAB, RETURN, …; shift+NAME, ctrl+NAME) to the focus
//   screenshot PATH    the dialog's pixels as a PNG file
//   report PATH        the host's report (its "dialogs" list the open controls)
//   wait MS            time passes on the platform's clock
//   ok | cancel        a click on the dialog's OK or Cancel button
//
// An ID is a control id, or ids joined by "/" for a control inside another
// control (23310/23559: field 23559 of the coordinate control 23310); the
// visible control is taken when several share an id.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class HostSession;

// False with a reason when a step line (UTF-8) is not one of the above.
bool CheckDialogAction(const std::string& line, std::string* error);

// Lets the modal driver carry out "dialog" answers in this session.
void InstallDialogOperator(HostSession& session);
