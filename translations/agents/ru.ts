<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name></name>
    <message id="A2A">
        <source>A2A</source>
        <translation>A2A</translation>
    </message>
    <message id="Agent_Details">
        <source>Details</source>
        <translation>Сведения</translation>
    </message>
    <message id="Agent_Dreaming">
        <source>Dreaming</source>
        <translation>Сновидения</translation>
    </message>
    <message id="Agent_Feature_Warning">
        <source>Anyone with this token can use this agent through its endpoint. Keep it secret and renew it if it leaks.</source>
        <translation>Любой, у кого есть этот токен, может пользоваться агентом через его адрес. Храните его в тайне и обновите при утечке.</translation>
    </message>
    <message id="Agent_Introduction">
        <source>Introduction</source>
        <translation>Описание</translation>
    </message>
    <message id="Agent_Introduction_Placeholder">
        <source>Describe what this agent does…</source>
        <translation>Опишите, что делает этот агент…</translation>
    </message>
    <message id="Agent_Model">
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message id="Agent_Skills">
        <source>Skills</source>
        <translation>Навыки</translation>
    </message>
    <message id="Agent_Think_Deep_Level">
        <source>Think-deep level</source>
        <translation>Глубина размышлений</translation>
    </message>
    <message id="Bottom_Panel">
        <source>Log and terminal panel</source>
        <translation>Панель журнала и терминала</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="Close">
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message id="Config">
        <source>Configure</source>
        <translation>Настроить</translation>
    </message>
    <message id="Confirm">
        <source>Confirm</source>
        <translation>Подтвердить</translation>
    </message>
    <message id="Create">
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message id="Create_New_Agent">
        <source>Create New Agent</source>
        <translation>Создать агента</translation>
    </message>
    <message id="Dashboard">
        <source>Dashboard</source>
        <translation>Панель</translation>
    </message>
    <message id="Data">
        <source>Data</source>
        <translation>Данные</translation>
    </message>
    <message id="Delete">
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message id="Delete_Skill_Message">
        <source>“%1” will be removed from this agent. This cannot be undone.</source>
        <translation>«%1» будет удалён у этого агента. Это действие нельзя отменить.</translation>
    </message>
    <message id="Delete_Skill_Title">
        <source>Delete this skill?</source>
        <translation>Удалить этот навык?</translation>
    </message>
    <message id="Destroy">
        <source>Destroy</source>
        <translation>Удалить</translation>
    </message>
    <message id="Destroy_Agent_Message">
        <source>“%1” and its skills, files and chat will be removed. This cannot be undone.</source>
        <translation>«%1» будет удалён вместе с навыками, файлами и чатом. Это действие нельзя отменить.</translation>
    </message>
    <message id="Destroy_Agent_Title">
        <source>Destroy this agent?</source>
        <translation>Удалить этого агента?</translation>
    </message>
    <message id="Domain">
        <source>Domain</source>
        <translation>Область</translation>
    </message>
    <message id="Duplicate">
        <source>Duplicate</source>
        <translation>Дублировать</translation>
    </message>
    <message id="Duplicate_In_Progress">
        <source>“%1” is already being duplicated</source>
        <translation>«%1» уже копируется</translation>
    </message>
    <message id="Edit">
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message id="Host_Cloud">
        <source>Cloud</source>
        <translation>Облако</translation>
    </message>
    <message id="Host_Desktop">
        <source>Desktop</source>
        <translation>Компьютер</translation>
    </message>
    <message id="Last_Save_">
        <source>Last saved %1</source>
        <translation>Сохранено %1</translation>
    </message>
    <message id="Log">
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message id="Log_Empty_Tip">
        <source>No log yet.</source>
        <translation>Журнал пока пуст.</translation>
    </message>
    <message id="MCP">
        <source>MCP</source>
        <translation>MCP</translation>
    </message>
    <message id="MCP_Action_Config">
        <source>Configure</source>
        <translation>Настроить</translation>
    </message>
    <message id="MCP_Action_Enable">
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message id="MCP_New_Token">
        <source>New token</source>
        <translation>Новый токен</translation>
    </message>
    <message id="MCP_Status">
        <source>Status</source>
        <translation>Статус</translation>
    </message>
    <message id="MCP_Status_Disabled">
        <source>Disabled</source>
        <translation>Отключено</translation>
    </message>
    <message id="MCP_Token">
        <source>Token</source>
        <translation>Токен</translation>
    </message>
    <message id="More">
        <source>More</source>
        <translation>Ещё</translation>
    </message>
    <message id="Refresh">
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message id="Save">
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message id="Search_Agent">
        <source>Search agents</source>
        <translation>Поиск агентов</translation>
    </message>
    <message id="Sort">
        <source>Sort</source>
        <translation>Сортировка</translation>
    </message>
    <message id="Sort_By_Created">
        <source>Newest created</source>
        <translation>Сначала новые</translation>
    </message>
    <message id="Sort_By_Recent_Chats">
        <source>Recent chats</source>
        <translation>Недавние чаты</translation>
    </message>
    <message id="Status">
        <source>Status</source>
        <translation>Статус</translation>
    </message>
    <message id="Status_Idle">
        <source>Idle</source>
        <translation>Ожидает</translation>
    </message>
    <message id="Status_Running">
        <source>Running</source>
        <translation>Работает</translation>
    </message>
    <message id="Terminal">
        <source>Terminal</source>
        <translation>Терминал</translation>
    </message>
    <message id="Terminal_Copy">
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message id="Terminal_Paste">
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message id="Terminal_Process_Exited">
        <source>[Process exited with status %1. Press any key to start a new shell.]</source>
        <translation>[Процесс завершился с кодом %1. Нажмите любую клавишу, чтобы запустить новую оболочку.]</translation>
    </message>
    <message id="Terminal_Start_Failed">
        <source>[The terminal could not be started. Press any key to try again.]</source>
        <translation>[Не удалось запустить терминал. Нажмите любую клавишу, чтобы повторить.]</translation>
    </message>
    <message id="Wallet">
        <source>Wallet</source>
        <translation>Кошелёк</translation>
    </message>
</context>
</TS>
