<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="Account_Menu">
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message id="Console">
        <source>Console</source>
        <translation>Konsole</translation>
    </message>
    <message id="Contact_Support">
        <source>Write to support</source>
        <translation>An den Support schreiben</translation>
    </message>
    <message id="Copy_Code">
        <source>Copy code</source>
        <translation>Code kopieren</translation>
    </message>
    <message id="Copyright">
        <source>© Quorvel. All rights reserved.</source>
        <translation>© Quorvel. Alle Rechte vorbehalten.</translation>
    </message>
    <message id="Email">
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message id="Invitation_Code">
        <source>Invitation codes</source>
        <translation>Einladungscodes</translation>
    </message>
    <message id="Invite">
        <source>Invite</source>
        <translation>Einladen</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message id="Market">
        <source>Market</source>
        <translation>Marktplatz</translation>
    </message>
    <message id="No_Agent_Tip">
        <source>Select an agent, or create one to get started</source>
        <translation>Wähle einen Agenten aus oder erstelle einen, um loszulegen</translation>
    </message>
    <message id="Open_Browser">
        <source>Open the agents' browser</source>
        <translation>Agenten-Browser öffnen</translation>
    </message>
    <message id="Open_Wallet_Console">
        <source>Open the web wallet</source>
        <translation>Web-Wallet öffnen</translation>
    </message>
    <message id="Phone">
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message id="Privacy_Policy">
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message id="Profile">
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message id="Secret_Store_Unavailable">
        <source>The keyring could not be read</source>
        <translation>Der Schlüsselbund konnte nicht gelesen werden</translation>
    </message>
    <message id="Settings">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="Sign_In">
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message id="Sign_In_Tip">
        <source>Welcome! Sign in to continue</source>
        <translation>Willkommen! Melde dich an, um fortzufahren</translation>
    </message>
    <message id="Sign_Out">
        <source>Sign out</source>
        <translation>Abmelden</translation>
    </message>
    <message id="Sign_Up">
        <source>Sign up</source>
        <translation>Registrieren</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source>Don't have an account?</source>
        <translation>Noch kein Konto?</translation>
    </message>
    <message id="Terms_Of_Service">
        <source>Terms of Service</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message id="Theme">
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message id="Theme_Dark">
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message id="Theme_Light">
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message id="Theme_System">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="Update_Available">
        <source>A new version is available</source>
        <translation>Eine neue Version ist verfügbar</translation>
    </message>
    <message id="Upgrade">
        <source>Upgrade</source>
        <translation>Aktualisieren</translation>
    </message>
    <message id="Upgrade_Chromium">
        <source>A new version of the agents' browser is available. Download and install it now?</source>
        <translation>Eine neue Version des Agenten-Browsers ist verfügbar. Jetzt herunterladen und installieren?</translation>
    </message>
    <message id="Upgrade_Dependencies">
        <source>New agent dependencies are available. Download and install them now?</source>
        <translation>Neue Abhängigkeiten für Agenten sind verfügbar. Jetzt herunterladen und installieren?</translation>
    </message>
    <message id="Upgrade_Python">
        <source>A new Python runtime for desktop agents is available. Download and install it now?</source>
        <translation>Eine neue Python-Laufzeit für Desktop-Agenten ist verfügbar. Jetzt herunterladen und installieren?</translation>
    </message>
    <message id="UserID">
        <source>User ID</source>
        <translation>Benutzer-ID</translation>
    </message>
    <message id="Version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>Wallet</translation>
    </message>
    <message id="Wechat">
        <source>WeChat</source>
        <translation>WeChat</translation>
    </message>
</context>
</TS>
