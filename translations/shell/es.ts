<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name></name>
    <message id="Account_Menu">
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message id="Console">
        <source>Console</source>
        <translation>Consola</translation>
    </message>
    <message id="Contact_Support">
        <source>Write to support</source>
        <translation>Escribir al soporte</translation>
    </message>
    <message id="Copy_Code">
        <source>Copy code</source>
        <translation>Copiar código</translation>
    </message>
    <message id="Copyright">
        <source>© Quorvel. All rights reserved.</source>
        <translation>© Quorvel. Todos los derechos reservados.</translation>
    </message>
    <message id="Email">
        <source>Email</source>
        <translation>Correo electrónico</translation>
    </message>
    <message id="Invitation_Code">
        <source>Invitation codes</source>
        <translation>Códigos de invitación</translation>
    </message>
    <message id="Invite">
        <source>Invite</source>
        <translation>Invitar</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message id="Market">
        <source>Market</source>
        <translation>Mercado</translation>
    </message>
    <message id="No_Agent_Tip">
        <source>Select an agent, or create one to get started</source>
        <translation>Selecciona un agente o crea uno para empezar</translation>
    </message>
    <message id="Open_Browser">
        <source>Open the agents' browser</source>
        <translation>Abrir el navegador de los agentes</translation>
    </message>
    <message id="Open_Wallet_Console">
        <source>Open the web wallet</source>
        <translation>Abrir la billetera web</translation>
    </message>
    <message id="Phone">
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message id="Privacy_Policy">
        <source>Privacy Policy</source>
        <translation>Política de privacidad</translation>
    </message>
    <message id="Profile">
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message id="Secret_Store_Unavailable">
        <source>The keyring could not be read</source>
        <translation>No se pudo leer el llavero</translation>
    </message>
    <message id="Settings">
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message id="Sign_In">
        <source>Sign in</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message id="Sign_In_Tip">
        <source>Welcome! Sign in to continue</source>
        <translation>¡Bienvenido! Inicia sesión para continuar</translation>
    </message>
    <message id="Sign_Out">
        <source>Sign out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message id="Sign_Up">
        <source>Sign up</source>
        <translation>Regístrate</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source>Don't have an account?</source>
        <translation>¿No tienes una cuenta?</translation>
    </message>
    <message id="Terms_Of_Service">
        <source>Terms of Service</source>
        <translation>Términos del servicio</translation>
    </message>
    <message id="Theme">
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message id="Theme_Dark">
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message id="Theme_Light">
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message id="Theme_System">
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message id="Update_Available">
        <source>A new version is available</source>
        <translation>Hay una nueva versión disponible</translation>
    </message>
    <message id="Upgrade">
        <source>Upgrade</source>
        <translation>Actualizar</translation>
    </message>
    <message id="Upgrade_Chromium">
        <source>A new version of the agents' browser is available. Download and install it now?</source>
        <translation>Hay una nueva versión del navegador de los agentes. ¿Descargarla e instalarla ahora?</translation>
    </message>
    <message id="Upgrade_Dependencies">
        <source>New agent dependencies are available. Download and install them now?</source>
        <translation>Hay nuevas dependencias para los agentes. ¿Descargarlas e instalarlas ahora?</translation>
    </message>
    <message id="Upgrade_Python">
        <source>A new Python runtime for desktop agents is available. Download and install it now?</source>
        <translation>Hay un nuevo entorno de Python para los agentes de escritorio. ¿Descargarlo e instalarlo ahora?</translation>
    </message>
    <message id="UserID">
        <source>User ID</source>
        <translation>ID de usuario</translation>
    </message>
    <message id="Version">
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>Billetera</translation>
    </message>
    <message id="Wechat">
        <source>WeChat</source>
        <translation>WeChat</translation>
    </message>
</context>
</TS>
