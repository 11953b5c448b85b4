<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name></name>
    <message id="Agent_Interactive_Tip">
        <source>Buttons act on the agent's request; check before you confirm.</source>
        <translation>Los botones actúan a petición del agente; revisa antes de confirmar.</translation>
    </message>
    <message id="Agent_Message_Placeholder">
        <source>Message the agent…</source>
        <translation>Escribe al agente…</translation>
    </message>
    <message id="Blockchain_Select_Tip">
        <source>Select a network</source>
        <translation>Selecciona una red</translation>
    </message>
    <message id="Chat_Send">
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message id="Chat_Stop">
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message id="Chat_Wallet_Account">
        <source>Account</source>
        <translation>Cuenta</translation>
    </message>
    <message id="Chat_Wallet_Agent">
        <source>Agent</source>
        <translation>Agente</translation>
    </message>
    <message id="Chat_Wallet_Answered">
        <source>You have already answered this request in the chat.</source>
        <translation>Ya respondiste a esta solicitud en el chat.</translation>
    </message>
    <message id="Chat_Wallet_Call_Data">
        <source>Call data</source>
        <translation>Datos de la llamada</translation>
    </message>
    <message id="Chat_Wallet_Cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="Chat_Wallet_Confirm">
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message id="Chat_Wallet_Connect_Title">
        <source>Connect the agent's wallet</source>
        <translation>Conectar el monedero del agente</translation>
    </message>
    <message id="Chat_Wallet_Data_Approval_For_All">
        <source>Allows %1 to move every token of this collection</source>
        <translation>Permite a %1 mover todos los tokens de esta colección</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve">
        <source>Allows %1 to spend %2</source>
        <translation>Permite a %1 gastar %2</translation>
    </message>
    <message id="Chat_Wallet_Data_Approve_Unlimited">
        <source>Allows %1 to spend an unlimited amount of this token</source>
        <translation>Permite a %1 gastar una cantidad ilimitada de este token</translation>
    </message>
    <message id="Chat_Wallet_Data_Bytes">
        <source>Data</source>
        <translation>Datos</translation>
    </message>
    <message id="Chat_Wallet_Data_Length">
        <source>Length: %1 bytes</source>
        <translation>Longitud: %1 bytes</translation>
    </message>
    <message id="Chat_Wallet_Data_Revoke_For_All">
        <source>Withdraws the permission of %1 for this collection</source>
        <translation>Retira el permiso de %1 para esta colección</translation>
    </message>
    <message id="Chat_Wallet_Data_Selector">
        <source>Function selector: %1</source>
        <translation>Selector de función: %1</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer">
        <source>Token transfer of %1 to %2</source>
        <translation>Transferencia de tokens de %1 a %2</translation>
    </message>
    <message id="Chat_Wallet_Data_Transfer_From">
        <source>Token transfer of %1 from %2 to %3</source>
        <translation>Transferencia de tokens de %1 desde %2 a %3</translation>
    </message>
    <message id="Chat_Wallet_Data_Unknown">
        <source>Unknown function: only the bytes below say what it does</source>
        <translation>Función desconocida: solo los bytes de abajo dicen lo que hace</translation>
    </message>
    <message id="Chat_Wallet_Fee">
        <source>Fee</source>
        <translation>Comisión</translation>
    </message>
    <message id="Chat_Wallet_Fee_Payer">
        <source>Fee payer</source>
        <translation>Pagador de la comisión</translation>
    </message>
    <message id="Chat_Wallet_Fee_When_Sending">
        <source>set when sending, at the standard gas price</source>
        <translation>se fija al enviar, con el precio de gas estándar</translation>
    </message>
    <message id="Chat_Wallet_Foreign_Request">
        <source>Only the agent of this chat can ask for its wallet</source>
        <translation>Solo el agente de este chat puede pedir su monedero</translation>
    </message>
    <message id="Chat_Wallet_From">
        <source>From</source>
        <translation>De</translation>
    </message>
    <message id="Chat_Wallet_Instructions">
        <source>Instructions</source>
        <translation>Instrucciones</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Account">
        <source>an account from an address table</source>
        <translation>una cuenta de una tabla de direcciones</translation>
    </message>
    <message id="Chat_Wallet_Lookup_Tables">
        <source>Some accounts come from address tables and are shown only as such.</source>
        <translation>Algunas cuentas provienen de tablas de direcciones y solo se muestran como tales.</translation>
    </message>
    <message id="Chat_Wallet_Message">
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message id="Chat_Wallet_Message_Cut">
        <source>Shown in part: the message has %1 bytes.</source>
        <translation>Se muestra en parte: el mensaje tiene %1 bytes.</translation>
    </message>
    <message id="Chat_Wallet_Native_Coin">
        <source>(native coin)</source>
        <translation>(moneda nativa)</translation>
    </message>
    <message id="Chat_Wallet_Network">
        <source>Network</source>
        <translation>Red</translation>
    </message>
    <message id="Chat_Wallet_No_Call_Data">
        <source>None: a plain payment</source>
        <translation>Ninguno: un pago simple</translation>
    </message>
    <message id="Chat_Wallet_Password">
        <source>Wallet password</source>
        <translation>Contraseña del monedero</translation>
    </message>
    <message id="Chat_Wallet_Program_Data">
        <source>%1 bytes of instruction data</source>
        <translation>%1 bytes de datos de instrucción</translation>
    </message>
    <message id="Chat_Wallet_Prompt">
        <source>Agent's note</source>
        <translation>Nota del agente</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data">
        <source>Raw data, %1 bytes: the bytes shown in hex are signed.</source>
        <translation>Datos sin procesar, %1 bytes: se firman los bytes mostrados en hexadecimal.</translation>
    </message>
    <message id="Chat_Wallet_Raw_Data_Text">
        <source>As text: %1</source>
        <translation>Como texto: %1</translation>
    </message>
    <message id="Chat_Wallet_Request_Chain_Id">
        <source>chainId %1</source>
        <translation>chainId %1</translation>
    </message>
    <message id="Chat_Wallet_Select_Chain">
        <source>Select a network</source>
        <translation>Seleccione una red</translation>
    </message>
    <message id="Chat_Wallet_Sign_Title">
        <source>Sign a message</source>
        <translation>Firmar un mensaje</translation>
    </message>
    <message id="Chat_Wallet_Sol_Transfer">
        <source>Transfer of %1 from %2 to %3</source>
        <translation>Transferencia de %1 desde %2 a %3</translation>
    </message>
    <message id="Chat_Wallet_Spender">
        <source>Spender</source>
        <translation>Autorizado</translation>
    </message>
    <message id="Chat_Wallet_Token">
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message id="Chat_Wallet_Amount">
        <source>Amount</source>
        <translation>Importe</translation>
    </message>
    <message id="Chat_Wallet_Unlimited">
        <source>Unlimited</source>
        <translation>Ilimitado</translation>
    </message>
    <message id="Chat_Wallet_To">
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message id="Chat_Wallet_Token_Units">
        <source>%1 base units</source>
        <translation>%1 unidades base</translation>
    </message>
    <message id="Chat_Wallet_Transaction_Title">
        <source>Approve transaction</source>
        <translation>Aprobar transacción</translation>
    </message>
    <message id="Chat_Wallet_Unlimited_Warning">
        <source>This request gives another account unlimited access to your tokens.</source>
        <translation>Esta solicitud da a otra cuenta acceso ilimitado a sus tokens.</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply">
        <source>The transaction was sent, but the answer could not reach the agent:</source>
        <translation>La transacción se envió, pero la respuesta no llegó al agente:</translation>
    </message>
    <message id="Chat_Wallet_Unsent_Reply_Title">
        <source>Transaction sent</source>
        <translation>Transacción enviada</translation>
    </message>
    <message id="Chat_Wallet_Value">
        <source>Value</source>
        <translation>Importe</translation>
    </message>
    <message id="Chat_Message_Cut">
        <source>This message is long: only its beginning is shown.</source>
        <translation>Este mensaje es largo: solo se muestra su comienzo.</translation>
    </message>
    <message id="Chat_Message_Show_Full">
        <source>Show full text</source>
        <translation>Mostrar texto completo</translation>
    </message>
    <message id="Chat_Copy_Selection">
        <source>Copy Selection</source>
        <translation>Copiar selección</translation>
    </message>
    <message id="Chat_Select_All">
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message id="Chat_Message_Full_Text">
        <source>Full message</source>
        <translation>Mensaje completo</translation>
    </message>
    <message id="Wallet_Connect">
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message id="Wallet_Sign">
        <source>Sign</source>
        <translation>Firmar</translation>
    </message>
</context>
</TS>
