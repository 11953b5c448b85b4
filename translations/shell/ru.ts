<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name></name>
    <message id="Account_Menu">
        <source>Account</source>
        <translation>Аккаунт</translation>
    </message>
    <message id="Console">
        <source>Console</source>
        <translation>Консоль</translation>
    </message>
    <message id="Contact_Support">
        <source>Write to support</source>
        <translation>Написать в поддержку</translation>
    </message>
    <message id="Copy_Code">
        <source>Copy code</source>
        <translation>Скопировать код</translation>
    </message>
    <message id="Copyright">
        <source>© Quorvel. All rights reserved.</source>
        <translation>© Quorvel. Все права защищены.</translation>
    </message>
    <message id="Email">
        <source>Email</source>
        <translation>Эл. почта</translation>
    </message>
    <message id="Invitation_Code">
        <source>Invitation codes</source>
        <translation>Коды приглашения</translation>
    </message>
    <message id="Invite">
        <source>Invite</source>
        <translation>Пригласить</translation>
    </message>
    <message id="Language">
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message id="Market">
        <source>Market</source>
        <translation>Маркет</translation>
    </message>
    <message id="No_Agent_Tip">
        <source>Select an agent, or create one to get started</source>
        <translation>Выберите агента или создайте нового, чтобы начать</translation>
    </message>
    <message id="Open_Browser">
        <source>Open the agents' browser</source>
        <translation>Открыть браузер агентов</translation>
    </message>
    <message id="Open_Wallet_Console">
        <source>Open the web wallet</source>
        <translation>Открыть веб-кошелёк</translation>
    </message>
    <message id="Phone">
        <source>Phone</source>
        <translation>Телефон</translation>
    </message>
    <message id="Privacy_Policy">
        <source>Privacy Policy</source>
        <translation>Политика конфиденциальности</translation>
    </message>
    <message id="Profile">
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
    <message id="Secret_Store_Unavailable">
        <source>The keyring could not be read</source>
        <translation>Не удалось прочитать связку ключей</translation>
    </message>
    <message id="Settings">
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message id="Sign_In">
        <source>Sign in</source>
        <translation>Войти</translation>
    </message>
    <message id="Sign_In_Tip">
        <source>Welcome! Sign in to continue</source>
        <translation>Добро пожаловать! Войдите, чтобы продолжить</translation>
    </message>
    <message id="Sign_Out">
        <source>Sign out</source>
        <translation>Выйти</translation>
    </message>
    <message id="Sign_Up">
        <source>Sign up</source>
        <translation>Зарегистрироваться</translation>
    </message>
    <message id="Sign_Up_Tip">
        <source>Don't have an account?</source>
        <translation>Нет аккаунта?</translation>
    </message>
    <message id="Terms_Of_Service">
        <source>Terms of Service</source>
        <translation>Условия использования</translation>
    </message>
    <message id="Theme">
        <source>Appearance</source>
        <translation>Оформление</translation>
    </message>
    <message id="Theme_Dark">
        <source>Dark</source>
        <translation>Тёмное</translation>
    </message>
    <message id="Theme_Light">
        <source>Light</source>
        <translation>Светлое</translation>
    </message>
    <message id="Theme_System">
        <source>System</source>
        <translation>Системное</translation>
    </message>
    <message id="Update_Available">
        <source>A new version is available</source>
        <translation>Доступна новая версия</translation>
    </message>
    <message id="Upgrade">
        <source>Upgrade</source>
        <translation>Обновить</translation>
    </message>
    <message id="Upgrade_Chromium">
        <source>A new version of the agents' browser is available. Download and install it now?</source>
        <translation>Доступна новая версия браузера агентов. Загрузить и установить сейчас?</translation>
    </message>
    <message id="Upgrade_Dependencies">
        <source>New agent dependencies are available. Download and install them now?</source>
        <translation>Доступны новые зависимости агентов. Загрузить и установить сейчас?</translation>
    </message>
    <message id="Upgrade_Python">
        <source>A new Python runtime for desktop agents is available. Download and install it now?</source>
        <translation>Доступна новая среда Python для агентов на компьютере. Загрузить и установить сейчас?</translation>
    </message>
    <message id="UserID">
        <source>User ID</source>
        <translation>ID пользователя</translation>
    </message>
    <message id="Version">
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>Кошелёк</translation>
    </message>
    <message id="Wechat">
        <source>WeChat</source>
        <translation>WeChat</translation>
    </message>
</context>
</TS>
