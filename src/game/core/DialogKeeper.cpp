/*
 * Opens, closes and answers the two modal dialogs on behalf of the persistent object, which holds
 * all their state as flags and instance pointers. install registers the dialog templates and hooks
 * the maintenance functions into that object. Each maintenance step compares the request flags
 * with the dialog that exists, creates, shows or destroys it to match, and acts on an answer once
 * its dialog has been destroyed. Buttons therefore need only raise flags, and the work happens in
 * the next step.
 */
#include "game/core/DialogKeeper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/core/GDPRAgreeScript.h"
#include "game/core/GDPRContainerScript.h"
#include "game/core/GDPRDenyScript.h"
#include "game/core/GDPRLinkScript.h"
#include "game/core/PersistentLocalScript.h"
#include "game/core/YesNoDialogScript.h"
#include "game/core/YesNoNoScript.h"
#include "game/core/YesNoYesScript.h"
#include "game/level/CameraPlacement.h"

namespace sw {

namespace {
using P = PersistentLocalScript;

// Creates a child of the dialog that carries one button component, in the dialog's own scene.
template <class Button>
void addButton(GameObject& dialog, const char* name) {
    GameObject* child = dialog.scene().createObject(name, &dialog.transform());
    child->addComponent<Button>();
}

YesNoDialogScript* yesNoOf(const P& p) {
    // Null both when there is no dialog and when its object lacks the script, so callers test the
    // result before using it.
    return p.YesNo_Dialog_Instance ? p.YesNo_Dialog_Instance->getComponent<YesNoDialogScript>() : nullptr;
}
GDPRContainerScript* gdprOf(const P& p) {
    return p.GDPR_DialogInstance ? p.GDPR_DialogInstance->getComponent<GDPRContainerScript>() : nullptr;
}

// Picks the text in the order quit, rate, then privacy. MaintainYesNoDialog tests the requests in
// the same order when Yes is pressed, and the two must agree: with quit and rate both set, the
// player is asked about quitting and Yes quits.
void askQuestion(P& p, YesNoDialogScript& dialog) {
    const char* id = "yesnoforprivacy";
    if (p.YesNo_UserHasRequestedQuitApp) {
        Log::info("[PersistentClass] Asking Yes/No for Quit Game");
        id = "yesnoforquit";
    } else if (p.YesNo_UserHasRequestedRateApp) {
        Log::info("[PersistentClass] Asking Yes/No for Rate App");
        id = "yesnoforrateapp";
    } else {
        Log::info("[PersistentClass] Asking Yes/No for Privacy Policy");
    }
    dialog.SetQuestionText(p.GetStringFromLanguageResources(id));
}

void destroyYesNo(P& p, const char* logLine) {
    if (!p.YesNo_Dialog_Instance) return;
    Log::info(logLine);
    // An object without its dialog script is still destroyed, directly.
    if (YesNoDialogScript* d = yesNoOf(p))
        d->DestroyDialog();
    else
        sw::destroy(p.YesNo_Dialog_Instance);
    // The dialog's onDestroy also clears this pointer; clearing it here means the rest of the step
    // sees no dialog, whenever that callback runs.
    p.YesNo_Dialog_Instance = nullptr;
    // Raised only if there was a dialog to destroy, as the early return skips it otherwise.
    p.YesNo_DialogHasJustClosed = true;
}

void destroyGDPR(P& p, const char* logLine) {
    if (!p.GDPR_DialogInstance) return;
    Log::info(logLine);
    if (GDPRContainerScript* d = gdprOf(p))
        d->DestroyDialog();
    else
        sw::destroy(p.GDPR_DialogInstance);
    p.GDPR_DialogInstance = nullptr;
}

// Forgets the answer together with all three requests, so a second request pending behind the
// answered one is dropped too. The open and closed flags both stay false until the next
// maintenance step works them out again.
void clearYesNoAnswer(P& p) {
    p.YesNo_YesPressed = p.YesNo_NoPressed = false;
    p.YesNo_UserHasRequestedQuitApp = p.YesNo_UserHasRequestedRateApp =
        p.YesNo_UserHasRequestedPrivacyPolicy = false;
    p.YesNo_Dialog_ShouldBeOpen = p.YesNo_Dialog_ShouldBeClosed = false;
}
}  // namespace

void DialogKeeper::registerTemplates() {
    Prefabs::registerTemplate(YesNoDialogScript::TEMPLATE_PATH, [](GameObject& go) {
        // The buttons are made before the dialog component, so they already exist when it is
        // added.
        addButton<YesNoYesScript>(go, "YesButton");
        addButton<YesNoNoScript>(go, "NoButton");
        go.addComponent<YesNoDialogScript>();
    });
    Prefabs::registerTemplate(GDPRContainerScript::TEMPLATE_PATH, [](GameObject& go) {
        addButton<GDPRAgreeScript>(go, "AgreeButton");
        addButton<GDPRLinkScript>(go, "LinkButton");
        addButton<GDPRDenyScript>(go, "DenyButton");
        go.addComponent<GDPRContainerScript>();
    });
}

void DialogKeeper::install() {
    // The templates have to be registered before a hooked maintenance step instantiates one.
    registerTemplates();
    P::Hooks& h = P::hooks();
    h.maintainYesNoDialog = &DialogKeeper::MaintainYesNoDialog;
    h.maintainGDPR = &DialogKeeper::MaintainGDPR;
    h.destroyDialogs = &DialogKeeper::DestroyDialogs;
}

void DialogKeeper::MaintainYesNoDialog(P& p) {
    const bool requested = p.HasUserRequestedYesNoDialog();
    p.YesNo_Dialog_ShouldBeOpen = requested;
    p.YesNo_Dialog_ShouldBeClosed = !requested;

    // An answer outranks the request, which is still set at this point. Testing the request first
    // would keep the answered dialog on screen. The request flags are left alone here because the
    // second half of the step needs them to know what was answered.
    if (p.YesNo_YesPressed || p.YesNo_NoPressed) {
        p.YesNo_Dialog_ShouldBeOpen = false;
        p.YesNo_Dialog_ShouldBeClosed = true;
        destroyYesNo(p, "[PersistentClass] Destroying YesNo Dialog from MaintainLocaleDialog()");
    } else if (requested) {
        if (!p.YesNo_Dialog_Instance) {
            Log::info("[PersistentClass] Creating and showing YesNo Dialog Object");
            p.YesNo_Dialog_Instance = Prefabs::instantiate(YesNoDialogScript::TEMPLATE_PATH);
            if (YesNoDialogScript* d = yesNoOf(p)) {
                // The dialog lives above the scenes only as long as its question.
                askQuestion(p, *d);
                d->ShowDialog();
            }
        }
        // Catches a dialog that exists but is hidden. Its question is set again, since the request
        // may have changed since it was last shown.
        if (YesNoDialogScript* d = yesNoOf(p); d && !d->IsDialogActiveAndOnScreen()) {
            Log::info("[PersistentClass] Showing YesNo Dialog");
            askQuestion(p, *d);
            d->ShowDialog();
        }
    } else {
        destroyYesNo(p, "[PersistentClass] Destroying YesNo Dialog from MaintainLocaleDialog()");
    }

    // Yes is tested before No, so if both were pressed in the same step the request is carried
    // out.
    if (p.YesNo_YesPressed) {
        if (p.YesNo_UserHasRequestedQuitApp) {
            Log::info("[PersistentClass] Quitting application....");
            Application::quit();
        } else if (p.YesNo_UserHasRequestedRateApp) {
            Log::info("[PersistentClass] Link to google play....");
            // Cleared before the link is followed, so the next step does not find the same answer
            // and follow it again.
            clearYesNoAnswer(p);
            Log::info("[PersistentClass] Linking to App Store listing....");
            p.LinkToRateApp();
        } else if (p.YesNo_UserHasRequestedPrivacyPolicy) {
            Log::info("[PersistentClass] Link to Privacy policy....");
            clearYesNoAnswer(p);
            Log::info("[PersistentClass] Linking to Privacy Policy....");
            p.LinkToWebsitePrivacyPolicy();
        } else {
            clearYesNoAnswer(p);
        }
    } else if (p.YesNo_NoPressed) {
        clearYesNoAnswer(p);
    }
}

void DialogKeeper::HandleReceivedMessageFromGDPRDialog(P& p) {
    // The request is dropped along with the dialog; left set, it would make MaintainGDPR build a
    // new dialog in this same step.
    p.GDPR_UserHasRequestedOpen = false;
    destroyGDPR(p, "[PersistentClass] Destroying GDPR Dialog from HandleReceivedMessageFromGDPRDialog()");
    p.GDPR_MessageReceived = false;
    // The answer is copied out so the flags can be cleared before the choice is acted on. Allow
    // outranks deny, and deny outranks the link; with none of them set the dialog just closes.
    const bool allow = p.GDPR_MessageReceived_Allow, deny = p.GDPR_MessageReceived_Deny,
               link = p.GDPR_MessageReceived_LinktoPolicy;
    p.GDPR_MessageReceived_Allow = p.GDPR_MessageReceived_Deny = p.GDPR_MessageReceived_LinktoPolicy = false;
    if (allow)
        p.UserHasChosenPersonalizedAds();
    else if (deny)
        p.UserHasChosenNONPersonalizedAds();
    else if (link)
        p.LinkToWebsitePrivacyPolicy();
}

void DialogKeeper::MaintainGDPR(P& p) {
    // Handled before the request is read below, so the open and closed flags reflect the answer
    // and not the request it ended.
    if (p.GDPR_MessageReceived) HandleReceivedMessageFromGDPRDialog(p);
    p.GDPR_Dialog_ShouldBeOpen = p.GDPR_UserHasRequestedOpen;
    p.GDPR_Dialog_ShouldBeClosed = !p.GDPR_UserHasRequestedOpen;
    if (p.GDPR_UserHasRequestedOpen) {
        if (!p.GDPR_DialogInstance) {
            Log::info("[PersistentClass] Creating and showing GDPR Dialog Object");
            p.GDPR_DialogInstance = Prefabs::instantiate(GDPRContainerScript::TEMPLATE_PATH);
            if (GDPRContainerScript* d = gdprOf(p)) {
                // The reference size is what layoutFor scales by, so it is set before the dialog
                // is first shown. Without a CameraPlacement the dialog keeps the size it already
                // has.
                if (CameraPlacement::Instance) {
                    const Vec2 ref = GDPRContainerScript::fittedReferenceResolution(
                        CameraPlacement::Instance->getViewHeightUnits(),
                        {GDPRContainerScript::REFERENCE_WIDTH, GDPRContainerScript::REFERENCE_HEIGHT});
                    d->referenceWidth = ref.x;
                    d->referenceHeight = ref.y;
                }
                d->ShowDialog();
            }
        } else if (GDPRContainerScript* d = gdprOf(p); d && !d->IsDialogActiveAndOnScreen()) {
            Log::info("[PersistentClass] Showing GDPR Dialog");
            d->ShowDialog();
        }
    } else if (p.GDPR_DialogInstance) {
        destroyGDPR(p, "[PersistentClass] Destroying GDPR Dialog from MaintainGDPR()");
    }
}

// Takes down whatever is open without acting on a pending answer. Either call does nothing when
// its dialog does not exist.
void DialogKeeper::DestroyDialogs(P& p) {
    destroyGDPR(p, "[PersistentClass] Destroying GDPR Dialog from OnDestroy()");
    destroyYesNo(p, "[PersistentClass] Destroying YesNo Dialog from OnDestroy()");
}

}  // namespace sw
