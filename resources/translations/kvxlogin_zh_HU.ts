<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU">
<context>
    <name>CBaseHttpOperSync</name>
    <message>
        <source>the server&apos;s certificate is not trusted</source>
        <translation>a kiszolgáló tanúsítványa nem megbízható</translation>
    </message>
    <message>
        <source>the server refused the connection</source>
        <translation>a kiszolgáló elutasította a kapcsolatot</translation>
    </message>
    <message>
        <source>the server&apos;s name could not be found</source>
        <translation>a kiszolgáló neve nem található</translation>
    </message>
    <message>
        <source>the server&apos;s answer is too long</source>
        <translation>a kiszolgáló válasza túl hosszú</translation>
    </message>
    <message>
        <source>the server answered with the error %1 (%2)</source>
        <translation>a kiszolgáló %1 hibával válaszolt (%2)</translation>
    </message>
    <message>
        <source>plain http is allowed only to this computer</source>
        <translation>titkosítatlan http csak ehhez a számítógéphez engedélyezett</translation>
    </message>
    <message>
        <source>the address of the account service is not a valid https address</source>
        <translation>a fiókszolgáltatás címe nem érvényes https-cím</translation>
    </message>
    <message>
        <source>the server did not answer in time</source>
        <translation>a kiszolgáló nem válaszolt időben</translation>
    </message>
    <message>
        <source>the request was cancelled</source>
        <translation>a kérés megszakadt</translation>
    </message>
    <message>
        <source>there is not enough memory for the server&apos;s answer</source>
        <translation>nincs elég memória a kiszolgáló válaszához</translation>
    </message>
</context>
<context>
    <name>DialogLoginPage</name>
    <message>
        <source>LoginPage</source>
        <translation>Belépés</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
    <message>
        <source>Angola(+244)</source>
        <translation>Angola(+244)</translation>
    </message>
    <message>
        <source>Afghanistan(+93)</source>
        <translation>Afganisztán(+93)</translation>
    </message>
    <message>
        <source>Albania(+355)</source>
        <translation>Albánia(+355)</translation>
    </message>
    <message>
        <source>Algeria(+213)</source>
        <translation>Algéria(+213)</translation>
    </message>
    <message>
        <source>Andorra(+376)</source>
        <translation>Andorra(+376)</translation>
    </message>
    <message>
        <source>Anguilla(+1264)</source>
        <translation>Anguilla(+1264)</translation>
    </message>
    <message>
        <source>Antigua and Barbuda(+1268)</source>
        <translation>Antigua és Barbuda(+1268)</translation>
    </message>
    <message>
        <source>Argentina(+54)</source>
        <translation>Argentína(+54)</translation>
    </message>
    <message>
        <source>Armenia(+374)</source>
        <translation>Örményország(+374)</translation>
    </message>
    <message>
        <source>Ascension(+247)</source>
        <translation>Ascension-sziget(+247)</translation>
    </message>
    <message>
        <source>Australia(+61)</source>
        <translation>Ausztrália(+61)</translation>
    </message>
    <message>
        <source>Austria(+43)</source>
        <translation>Ausztria(+43)</translation>
    </message>
    <message>
        <source>Azerbaijan(+994)</source>
        <translation>Azerbajdzsán(+994)</translation>
    </message>
    <message>
        <source>Bahamas(+1242)</source>
        <translation>Bahama-szigetek(+1242)</translation>
    </message>
    <message>
        <source>Bahrain(+973)</source>
        <translation>Bahrein(+973)</translation>
    </message>
    <message>
        <source>Bangladesh(+880)</source>
        <translation>Banglades(+880)</translation>
    </message>
    <message>
        <source>Barbados(+1246)</source>
        <translation>Barbados(+1246)</translation>
    </message>
    <message>
        <source>Belarus(+375)</source>
        <translation>Fehéroroszország(+375)</translation>
    </message>
    <message>
        <source>Belgium(+32)</source>
        <translation>Belgium(+32)</translation>
    </message>
    <message>
        <source>Belize(+501)</source>
        <translation>Belize(+501)</translation>
    </message>
    <message>
        <source>Benin(+229)</source>
        <translation>Benin(+229)</translation>
    </message>
    <message>
        <source>BermudaIs.(+1441)</source>
        <translation>Bermuda(+1441)</translation>
    </message>
    <message>
        <source>Bolivia(+591)</source>
        <translation>Bolívia(+591)</translation>
    </message>
    <message>
        <source>Botswana(+267)</source>
        <translation>Botswana(+267)</translation>
    </message>
    <message>
        <source>Brazil(+55)</source>
        <translation>Brazília(+55)</translation>
    </message>
    <message>
        <source>Brunei(+673)</source>
        <translation>Brunei(+673)</translation>
    </message>
    <message>
        <source>Bulgaria(+359)</source>
        <translation>Bulgária(+359)</translation>
    </message>
    <message>
        <source>Burkina-faso(+226)</source>
        <translation>Burkina Faso(+226)</translation>
    </message>
    <message>
        <source>Burma(+95)</source>
        <translation>Mianmar(+95)</translation>
    </message>
    <message>
        <source>Burundi(+257)</source>
        <translation>Burundi(+257)</translation>
    </message>
    <message>
        <source>Cameroon(+237)</source>
        <translation>Kamerun(+237)</translation>
    </message>
    <message>
        <source>Canada(+1)</source>
        <translation>Kanada(+1)</translation>
    </message>
    <message>
        <source>Cayman Is.(+1345)</source>
        <translation>Kajmán-szigetek(+1345)</translation>
    </message>
    <message>
        <source>Central African Republic(+236)</source>
        <translation>Közép-afrikai Köztársaság(+236)</translation>
    </message>
    <message>
        <source>Chad(+235)</source>
        <translation>Csád(+235)</translation>
    </message>
    <message>
        <source>Chile(+56)</source>
        <translation>Chile(+56)</translation>
    </message>
    <message>
        <source>China(+86)</source>
        <translation>Kína(+86)</translation>
    </message>
    <message>
        <source>Colombia(+57)</source>
        <translation>Kolumbia(+57)</translation>
    </message>
    <message>
        <source>Congo(+242)</source>
        <translation>Kongó(+242)</translation>
    </message>
    <message>
        <source>Cook Is.(+682)</source>
        <translation>Cook-szigetek(+682)</translation>
    </message>
    <message>
        <source>Costa Rica(+506)</source>
        <translation>Costa Rica(+506)</translation>
    </message>
    <message>
        <source>Cuba(+53)</source>
        <translation>Kuba(+53)</translation>
    </message>
    <message>
        <source>Cyprus(+357)</source>
        <translation>Ciprus(+357)</translation>
    </message>
    <message>
        <source>Czech Republic(+420)</source>
        <translation>Csehország(+420)</translation>
    </message>
    <message>
        <source>Denmark(+45)</source>
        <translation>Dánia(+45)</translation>
    </message>
    <message>
        <source>Djibouti(+253)</source>
        <translation>Dzsibuti(+253)</translation>
    </message>
    <message>
        <source>Dominica Rep.(+1890)</source>
        <translation>Dominikai Köztársaság(+1890)</translation>
    </message>
    <message>
        <source>Ecuador(+593)</source>
        <translation>Ecuador(+593)</translation>
    </message>
    <message>
        <source>Egypt(+20)</source>
        <translation>Egyiptom(+20)</translation>
    </message>
    <message>
        <source>EISalvador(+503)</source>
        <translation>Salvador(+503)</translation>
    </message>
    <message>
        <source>Estonia(+372)</source>
        <translation>Észtország(+372)</translation>
    </message>
    <message>
        <source>Ethiopia(+251)</source>
        <translation>Etiópia(+251)</translation>
    </message>
    <message>
        <source>Fiji(+679)</source>
        <translation>Fidzsi-szigetek(+679)</translation>
    </message>
    <message>
        <source>Finland(+358)</source>
        <translation>Finnország(+358)</translation>
    </message>
    <message>
        <source>France(+33)</source>
        <translation>Franciaország(+33)</translation>
    </message>
    <message>
        <source>French Guiana(+594)</source>
        <translation>Francia Guyana(+594)</translation>
    </message>
    <message>
        <source>Gabon(+241)</source>
        <translation>Gabon(+241)</translation>
    </message>
    <message>
        <source>Gambia(+220)</source>
        <translation>Gambia(+220)</translation>
    </message>
    <message>
        <source>Georgia(+995)</source>
        <translation>Grúzia(+995)</translation>
    </message>
    <message>
        <source>Germany(+49)</source>
        <translation>Németország(+49)</translation>
    </message>
    <message>
        <source>Ghana(+233)</source>
        <translation>Ghána(+233)</translation>
    </message>
    <message>
        <source>Gibraltar(+350)</source>
        <translation>Gibraltár(+350)</translation>
    </message>
    <message>
        <source>Greece(+30)</source>
        <translation>Görögország(+30)</translation>
    </message>
    <message>
        <source>Grenada(+1809)</source>
        <translation>Grenada(+1809)</translation>
    </message>
    <message>
        <source>Guam(+1671)</source>
        <translation>Guam(+1671)</translation>
    </message>
    <message>
        <source>Guatemala(+502)</source>
        <translation>Guatemala(+502)</translation>
    </message>
    <message>
        <source>Guinea(+224)</source>
        <translation>Guinea(+224)</translation>
    </message>
    <message>
        <source>Guyana(+592)</source>
        <translation>Guyana(+592)</translation>
    </message>
    <message>
        <source>Haiti(+509)</source>
        <translation>Haiti(+509)</translation>
    </message>
    <message>
        <source>Honduras(+504)</source>
        <translation>Honduras(+504)</translation>
    </message>
    <message>
        <source>HongKong(+852)</source>
        <translation>Hongkong(+852)</translation>
    </message>
    <message>
        <source>Hungary(+36)</source>
        <translation>Magyarország(+36)</translation>
    </message>
    <message>
        <source>Iceland(+354)</source>
        <translation>Izland(+354)</translation>
    </message>
    <message>
        <source>India(+91)</source>
        <translation>India(+91)</translation>
    </message>
    <message>
        <source>Indonesia(+62)</source>
        <translation>Indonézia(+62)</translation>
    </message>
    <message>
        <source>Iran(+98)</source>
        <translation>Irán(+98)</translation>
    </message>
    <message>
        <source>Iraq(+964)</source>
        <translation>Irak(+964)</translation>
    </message>
    <message>
        <source>Ireland(+353)</source>
        <translation>Írország(+353)</translation>
    </message>
    <message>
        <source>Israel(+972)</source>
        <translation>Izrael(+972)</translation>
    </message>
    <message>
        <source>Italy(+39)</source>
        <translation>Olaszország(+39)</translation>
    </message>
    <message>
        <source>IvoryCoast(+225)</source>
        <translation>Elefántcsontpart(+225)</translation>
    </message>
    <message>
        <source>Jamaica(+1876)</source>
        <translation>Jamaica(+1876)</translation>
    </message>
    <message>
        <source>Japan(+81)</source>
        <translation>Japán(+81)</translation>
    </message>
    <message>
        <source>Jordan(+962)</source>
        <translation>Jordánia(+962)</translation>
    </message>
    <message>
        <source>Kampuchea(+855)</source>
        <translation>Kambodzsa(+855)</translation>
    </message>
    <message>
        <source>Kazakstan(+327)</source>
        <translation>Kazahsztán(+327)</translation>
    </message>
    <message>
        <source>Kenya(+254)</source>
        <translation>Kenya(+254)</translation>
    </message>
    <message>
        <source>Korea(+82)</source>
        <translation>Dél-Korea(+82)</translation>
    </message>
    <message>
        <source>Kuwait(+965)</source>
        <translation>Kuvait(+965)</translation>
    </message>
    <message>
        <source>Kyrgyzstan(+331)</source>
        <translation>Kirgizisztán(+331)</translation>
    </message>
    <message>
        <source>Laos(+856)</source>
        <translation>Laosz(+856)</translation>
    </message>
    <message>
        <source>Latvia(+371)</source>
        <translation>Lettország(+371)</translation>
    </message>
    <message>
        <source>Lebanon(+961)</source>
        <translation>Libanon(+961)</translation>
    </message>
    <message>
        <source>Lesotho(+266)</source>
        <translation>Lesotho(+266)</translation>
    </message>
    <message>
        <source>Liberia(+231)</source>
        <translation>Libéria(+231)</translation>
    </message>
    <message>
        <source>Libya(+218)</source>
        <translation>Líbia(+218)</translation>
    </message>
    <message>
        <source>Liechtenstein(+423)</source>
        <translation>Liechtenstein(+423)</translation>
    </message>
    <message>
        <source>Lithuania(+370)</source>
        <translation>Litvánia(+370)</translation>
    </message>
    <message>
        <source>Luxembourg(+352)</source>
        <translation>Luxemburg(+352)</translation>
    </message>
    <message>
        <source>Macao(+853)</source>
        <translation>Makaó(+853)</translation>
    </message>
    <message>
        <source>Madagascar(+261)</source>
        <translation>Madagaszkár(+261)</translation>
    </message>
    <message>
        <source>Malawi(+265)</source>
        <translation>Malawi(+265)</translation>
    </message>
    <message>
        <source>Malaysia(+60)</source>
        <translation>Malajzia(+60)</translation>
    </message>
    <message>
        <source>Maldives(+960)</source>
        <translation>Maldív-szigetek(+960)</translation>
    </message>
    <message>
        <source>Mali(+223)</source>
        <translation>Mali(+223)</translation>
    </message>
    <message>
        <source>Malta(+356)</source>
        <translation>Málta(+356)</translation>
    </message>
    <message>
        <source>Mariana Is.(+1670)</source>
        <translation>Mariana-szigetek(+1670)</translation>
    </message>
    <message>
        <source>Martinique(+596)</source>
        <translation>Martinique(+596)</translation>
    </message>
    <message>
        <source>Mauritius(+230)</source>
        <translation>Mauritius(+230)</translation>
    </message>
    <message>
        <source>Mexico(+52)</source>
        <translation>Mexikó(+52)</translation>
    </message>
    <message>
        <source>Moldova(+373)</source>
        <translation>Moldova(+373)</translation>
    </message>
    <message>
        <source>Monaco(+377)</source>
        <translation>Monaco(+377)</translation>
    </message>
    <message>
        <source>Mongolia(+976)</source>
        <translation>Mongólia(+976)</translation>
    </message>
    <message>
        <source>Montserrat Is(+1664)</source>
        <translation>Montserrat(+1664)</translation>
    </message>
    <message>
        <source>Morocco(+212)</source>
        <translation>Marokkó(+212)</translation>
    </message>
    <message>
        <source>Mozambique(+258)</source>
        <translation>Mozambik(+258)</translation>
    </message>
    <message>
        <source>Namibia(+264)</source>
        <translation>Namíbia(+264)</translation>
    </message>
    <message>
        <source>Nauru(+674)</source>
        <translation>Nauru(+674)</translation>
    </message>
    <message>
        <source>Nepal(+977)</source>
        <translation>Nepál(+977)</translation>
    </message>
    <message>
        <source>Netheriands Antilles(+599)</source>
        <translation>Holland Antillák(+599)</translation>
    </message>
    <message>
        <source>Netherlands(+31)</source>
        <translation>Hollandia(+31)</translation>
    </message>
    <message>
        <source>NewZealand(+64)</source>
        <translation>Új-Zéland(+64)</translation>
    </message>
    <message>
        <source>Nicaragua(+505)</source>
        <translation>Nicaragua(+505)</translation>
    </message>
    <message>
        <source>Niger(+227)</source>
        <translation>Niger(+227)</translation>
    </message>
    <message>
        <source>Nigeria(+234)</source>
        <translation>Nigéria(+234)</translation>
    </message>
    <message>
        <source>North Korea(+850)</source>
        <translation>Észak-Korea(+850)</translation>
    </message>
    <message>
        <source>Norway(+47)</source>
        <translation>Norvégia(+47)</translation>
    </message>
    <message>
        <source>Oman(+968)</source>
        <translation>Omán(+968)</translation>
    </message>
    <message>
        <source>Pakistan(+92)</source>
        <translation>Pakisztán(+92)</translation>
    </message>
    <message>
        <source>Panama(+507)</source>
        <translation>Panama(+507)</translation>
    </message>
    <message>
        <source>Papua New Cuinea(+675)</source>
        <translation>Pápua Új-Guinea(+675)</translation>
    </message>
    <message>
        <source>Paraguay(+595)</source>
        <translation>Paraguay(+595)</translation>
    </message>
    <message>
        <source>Peru(+51)</source>
        <translation>Peru(+51)</translation>
    </message>
    <message>
        <source>Philippines(+63)</source>
        <translation>Fülöp-szigetek(+63)</translation>
    </message>
    <message>
        <source>Poland(+48)</source>
        <translation>Lengyelország(+48)</translation>
    </message>
    <message>
        <source>French Polynesia(+689)</source>
        <translation>Francia Polinézia(+689)</translation>
    </message>
    <message>
        <source>Portugal(+351)</source>
        <translation>Portugália(+351)</translation>
    </message>
    <message>
        <source>PuertoRico(+1787)</source>
        <translation>Puerto Rico(+1787)</translation>
    </message>
    <message>
        <source>Qatar(+974)</source>
        <translation>Katar(+974)</translation>
    </message>
    <message>
        <source>Reunion(+262)</source>
        <translation>Réunion(+262)</translation>
    </message>
    <message>
        <source>Romania(+40)</source>
        <translation>Románia(+40)</translation>
    </message>
    <message>
        <source>Russia(+7)</source>
        <translation>Oroszország(+7)</translation>
    </message>
    <message>
        <source>Saint Lueia(+1758)</source>
        <translation>Saint Lucia(+1758)</translation>
    </message>
    <message>
        <source>Saint Vincent(+1784)</source>
        <translation>Saint Vincent(+1784)</translation>
    </message>
    <message>
        <source>Samoa Eastern(+684)</source>
        <translation>Amerikai Szamoa(+684)</translation>
    </message>
    <message>
        <source>Samoa Western(+685)</source>
        <translation>Szamoa(+685)</translation>
    </message>
    <message>
        <source>San Marino(+378)</source>
        <translation>San Marino(+378)</translation>
    </message>
    <message>
        <source>Sao Tome and Principe(+239)</source>
        <translation>São Tomé és Príncipe(+239)</translation>
    </message>
    <message>
        <source>Saudi Arabia(+966)</source>
        <translation>Szaúd-Arábia(+966)</translation>
    </message>
    <message>
        <source>Senegal(+221)</source>
        <translation>Szenegál(+221)</translation>
    </message>
    <message>
        <source>Seychelles(+248)</source>
        <translation>Seychelle-szigetek(+248)</translation>
    </message>
    <message>
        <source>Sierra Leone(+232)</source>
        <translation>Sierra Leone(+232)</translation>
    </message>
    <message>
        <source>Singapore(+65)</source>
        <translation>Szingapúr(+65)</translation>
    </message>
    <message>
        <source>Slovakia(+421)</source>
        <translation>Szlovákia(+421)</translation>
    </message>
    <message>
        <source>Slovenia(+386)</source>
        <translation>Szlovénia(+386)</translation>
    </message>
    <message>
        <source>Solomon Is.(+677)</source>
        <translation>Salamon-szigetek(+677)</translation>
    </message>
    <message>
        <source>Somali(+252)</source>
        <translation>Szomália(+252)</translation>
    </message>
    <message>
        <source>South Africa(+27)</source>
        <translation>Dél-afrikai Köztársaság(+27)</translation>
    </message>
    <message>
        <source>Spain(+34)</source>
        <translation>Spanyolország(+34)</translation>
    </message>
    <message>
        <source>Sri Lanka(+94)</source>
        <translation>Srí Lanka(+94)</translation>
    </message>
    <message>
        <source>Sudan(+249)</source>
        <translation>Szudán(+249)</translation>
    </message>
    <message>
        <source>Suriname(+597)</source>
        <translation>Suriname(+597)</translation>
    </message>
    <message>
        <source>Swaziland(+268)</source>
        <translation>Szváziföld(+268)</translation>
    </message>
    <message>
        <source>Sweden(+46)</source>
        <translation>Svédország(+46)</translation>
    </message>
    <message>
        <source>Switzerland(+41)</source>
        <translation>Svájc(+41)</translation>
    </message>
    <message>
        <source>Syria(+963)</source>
        <translation>Szíria(+963)</translation>
    </message>
    <message>
        <source>Taiwan(+886)</source>
        <translation>Tajvan(+886)</translation>
    </message>
    <message>
        <source>Tajikstan(+992)</source>
        <translation>Tádzsikisztán(+992)</translation>
    </message>
    <message>
        <source>Tanzania(+255)</source>
        <translation>Tanzánia(+255)</translation>
    </message>
    <message>
        <source>Thailand(+66)</source>
        <translation>Thaiföld(+66)</translation>
    </message>
    <message>
        <source>Togo(+228)</source>
        <translation>Togo(+228)</translation>
    </message>
    <message>
        <source>Tonga(+676)</source>
        <translation>Tonga(+676)</translation>
    </message>
    <message>
        <source>Trinidad and Tobago(+1809)</source>
        <translation>Trinidad és Tobago(+1809)</translation>
    </message>
    <message>
        <source>Tunisia(+216)</source>
        <translation>Tunézia(+216)</translation>
    </message>
    <message>
        <source>Turkey(+90)</source>
        <translation>Törökország(+90)</translation>
    </message>
    <message>
        <source>Turkmenistan(+993)</source>
        <translation>Türkmenisztán(+993)</translation>
    </message>
    <message>
        <source>Uganda(+256)</source>
        <translation>Uganda(+256)</translation>
    </message>
    <message>
        <source>Ukraine(+380)</source>
        <translation>Ukrajna(+380)</translation>
    </message>
    <message>
        <source>United Arab Emirates(+971)</source>
        <translation>Egyesült Arab Emírségek(+971)</translation>
    </message>
    <message>
        <source>United Kiongdom(+44)</source>
        <translation>Egyesült Királyság(+44)</translation>
    </message>
    <message>
        <source>United States of America(+1)</source>
        <translation>Amerikai Egyesült Államok(+1)</translation>
    </message>
    <message>
        <source>Uruguay(+598)</source>
        <translation>Uruguay(+598)</translation>
    </message>
    <message>
        <source>Uzbekistan(+233)</source>
        <translation>Üzbegisztán(+233)</translation>
    </message>
    <message>
        <source>Venezuela(+58)</source>
        <translation>Venezuela(+58)</translation>
    </message>
    <message>
        <source>Vietnam(+84)</source>
        <translation>Vietnám(+84)</translation>
    </message>
    <message>
        <source>Yemen(+967)</source>
        <translation>Jemen(+967)</translation>
    </message>
    <message>
        <source>Yugoslavia(+381)</source>
        <translation>Jugoszlávia(+381)</translation>
    </message>
    <message>
        <source>Zimbabwe(+263)</source>
        <translation>Zimbabwe(+263)</translation>
    </message>
    <message>
        <source>Zaire(+243)</source>
        <translation>Zaire(+243)</translation>
    </message>
    <message>
        <source>Zambia(+260)</source>
        <translation>Zambia(+260)</translation>
    </message>
</context>
<context>
    <name>DialogUserMessageEdit</name>
    <message>
        <source>Close</source>
        <translation>Bezárás</translation>
    </message>
    <message>
        <source>EditUserInfo</source>
        <translation>Adatok szerkesztése</translation>
    </message>
    <message>
        <source>NickName:</source>
        <translation>Becenév:</translation>
    </message>
    <message>
        <source>*</source>
        <translation>*</translation>
    </message>
    <message>
        <source>gender:</source>
        <translation>Nem:</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>Férfi</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>Nő</translation>
    </message>
    <message>
        <source>CountryCode:</source>
        <translation>Országkód:</translation>
    </message>
    <message>
        <source>PhoneName:</source>
        <translation>Telefon:</translation>
    </message>
    <message>
        <source>MailName:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Successfully changed, please login again!</source>
        <translation>Sikeres módosítás, lépjen be újra!</translation>
    </message>
    <message>
        <source>Failed changed!</source>
        <translation>A módosítás nem sikerült!</translation>
    </message>
</context>
<context>
    <name>SubWidgetMFindPassword</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Mail Name:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>FindPassword</source>
        <translation>Új jelszó kérése</translation>
    </message>
    <message>
        <source>Please enter register mail account</source>
        <translation>Regisztrált e-mail cím</translation>
    </message>
    <message>
        <source>Email can not be empty</source>
        <translation>Az e-mail cím nem lehet üres</translation>
    </message>
    <message>
        <source>Email is error</source>
        <translation>Hibás e-mail cím</translation>
    </message>
    <message>
        <source>Request connection failure</source>
        <translation>A kapcsolódás nem sikerült</translation>
    </message>
    <message>
        <source>The request didn&apos;t respond</source>
        <translation>A kérésre nem jött válasz</translation>
    </message>
    <message>
        <source>Email is not registered</source>
        <translation>Ez az e-mail cím nincs regisztrálva</translation>
    </message>
    <message>
        <source>Email password failure</source>
        <translation>A jelszó visszaállítása nem sikerült</translation>
    </message>
</context>
<context>
    <name>SubWidgetMHasFindPassword</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Find Password Success!</source>
        <translation>Jelszó-visszaállítás elküldve!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>A password recovery mail has been sent to </source>
        <comment>MailAccountLeft</comment>
        <translation>Jelszó-visszaállító levelet küldtünk ide: </translation>
    </message>
    <message>
        <source>Follow the link in the mail to set a new password.</source>
        <comment>MailAccountRight</comment>
        <translation>Új jelszót a levélben lévő hivatkozással állíthat be.</translation>
    </message>
</context>
<context>
    <name>SubWidgetPFindPassword</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Ország</translation>
    </message>
    <message>
        <source>Phone Num:</source>
        <translation>Telefon:</translation>
    </message>
    <message>
        <source>FindPassword</source>
        <translation>Új jelszó kérése</translation>
    </message>
    <message>
        <source>Please enter register phone number</source>
        <translation>Regisztrált telefonszám</translation>
    </message>
    <message>
        <source>Mobile phone can not be empty</source>
        <translation>A telefonszám nem lehet üres</translation>
    </message>
    <message>
        <source>Country code is empty</source>
        <translation>Üres az országkód</translation>
    </message>
    <message>
        <source>Request connection failure</source>
        <translation>A kapcsolódás nem sikerült</translation>
    </message>
    <message>
        <source>The request didn&apos;t respond</source>
        <translation>A kérésre nem jött válasz</translation>
    </message>
    <message>
        <source>Mobile phone number is not registered</source>
        <translation>Ez a telefonszám nincs regisztrálva</translation>
    </message>
    <message>
        <source>Message authentication code sent failure</source>
        <translation>Az ellenőrző kód küldése nem sikerült</translation>
    </message>
</context>
<context>
    <name>SubWidgetPHasFindpassword</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>VerifyCode:</source>
        <translation>Kód:</translation>
    </message>
    <message>
        <source>ResendMsg</source>
        <translation>Újraküldés</translation>
    </message>
    <message>
        <source>ResetPassword</source>
        <translation>Új jelszó</translation>
    </message>
    <message>
        <source>The code was sent to the phone ending in </source>
        <comment>PhoneNumberLeft</comment>
        <translation>A kódot a(z) </translation>
    </message>
    <message>
        <source>.</source>
        <comment>PhoneNumberRight</comment>
        <translation> végű telefonra küldtük.</translation>
    </message>
    <message>
        <source>Resend Message</source>
        <translation>SMS újraküldése</translation>
    </message>
    <message>
        <source>Message authentication code sent failure</source>
        <translation>Az ellenőrző kód küldése nem sikerült</translation>
    </message>
    <message>
        <source>Verification code error</source>
        <translation>Hibás ellenőrző kód</translation>
    </message>
</context>
<context>
    <name>WidgetFindPassword</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>getByPhone</source>
        <translation>Telefonnal</translation>
    </message>
    <message>
        <source>getByMail</source>
        <translation>E-maillel</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza:</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Belépés</translation>
    </message>
    <message>
        <source>No Account, Go</source>
        <translation>Nincs fiókja?</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Regisztráció</translation>
    </message>
</context>
<context>
    <name>WidgetLogin</name>
    <message>
        <source>PhoneLogin</source>
        <translation>Telefonos belépés</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Ország</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Regisztráció</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Jelszó</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Elfelejtette?</translation>
    </message>
    <message>
        <source>Remember Password</source>
        <translation>Jelszó megjegyzése</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Belépés</translation>
    </message>
    <message>
        <source>MailLogin</source>
        <translation>E-mailes belépés</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Please enter your phone number</source>
        <translation>Telefonszáma</translation>
    </message>
    <message>
        <source>Please enter the password</source>
        <translation>Adja meg a jelszót</translation>
    </message>
    <message>
        <source>Please enter your Emai account</source>
        <translation>E-mail címe</translation>
    </message>
    <message>
        <source>Country Code cant&apos;t be empty</source>
        <translation>Az országkód nem lehet üres</translation>
    </message>
    <message>
        <source>Mobile phone cant&apos;t be empty!</source>
        <translation>A telefonszám nem lehet üres!</translation>
    </message>
    <message>
        <source>Mobile phone number isn&apos;t be registered!</source>
        <translation>Ez a telefonszám nincs regisztrálva!</translation>
    </message>
    <message>
        <source>Email cannot be empty!</source>
        <translation>Az e-mail cím nem lehet üres!</translation>
    </message>
    <message>
        <source>Email is wrong!</source>
        <translation>Hibás e-mail cím!</translation>
    </message>
    <message>
        <source>Email isn&apos;t be registered!</source>
        <translation>Ez az e-mail cím nincs regisztrálva!</translation>
    </message>
    <message>
        <source>Request connection failure!</source>
        <translation>A kapcsolódás nem sikerült!</translation>
    </message>
    <message>
        <source>The request didn&apos;t respond!</source>
        <translation>A kérésre nem jött válasz!</translation>
    </message>
    <message>
        <source>Unknown Error!</source>
        <translation>Ismeretlen hiba!</translation>
    </message>
    <message>
        <source>Incorrect password!</source>
        <translation>Hibás jelszó!</translation>
    </message>
    <message>
        <source>Please enter 15 to 6 bit password!</source>
        <translation>6–15 karakteres jelszót adjon meg!</translation>
    </message>
    <message>
        <source>Password may not contain characters other than letters or Numbers!</source>
        <translation>A jelszó csak betűt és számot tartalmazhat!</translation>
    </message>
    <message>
        <source>login success!</source>
        <translation>Sikeres belépés!</translation>
    </message>
    <message>
        <source>Password error!</source>
        <translation>Hibás jelszó!</translation>
    </message>
    <message>
        <source>The password cannot be remembered because no system keyring is available; only the account is remembered.</source>
        <translation>Nincs elérhető rendszerkulcstartó, ezért a jelszó nem tárolható; csak a fiókot jegyzi meg.</translation>
    </message>
    <message>
        <source>The remembered password cannot be read from the system keyring.</source>
        <translation>A megjegyzett jelszó nem olvasható a rendszerkulcstartóból.</translation>
    </message>
</context>
<context>
    <name>WidgetResetPassword</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>ResetPassword</source>
        <translation>Új jelszó</translation>
    </message>
    <message>
        <source>Phone Num:</source>
        <translation>Telefon:</translation>
    </message>
    <message>
        <source>new password</source>
        <translation>új jelszó</translation>
    </message>
    <message>
        <source>confirm password</source>
        <translation>jelszó megerősítése</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza a</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>belépéshez</translation>
    </message>
    <message>
        <source>Incorrect password!</source>
        <translation>Hibás jelszó!</translation>
    </message>
    <message>
        <source>Please enter 15 to 6 bit password!</source>
        <translation>6–15 karakteres jelszót adjon meg!</translation>
    </message>
    <message>
        <source>Password may not contain characters other than letters or Numbers!</source>
        <translation>A jelszó csak betűt és számot tartalmazhat!</translation>
    </message>
    <message>
        <source>The two passwords are not identical!</source>
        <translation>A két jelszó nem egyezik!</translation>
    </message>
    <message>
        <source>Change password failed</source>
        <translation>A jelszó módosítása nem sikerült</translation>
    </message>
    <message>
        <source>Reset Password Success!</source>
        <translation>Sikeres jelszócsere!</translation>
    </message>
</context>
<context>
    <name>Widgetregister</name>
    <message>
        <source>Form</source>
        <translation>Űrlap</translation>
    </message>
    <message>
        <source>PhoneRegister</source>
        <translation>Telefonos regisztráció</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Ország</translation>
    </message>
    <message>
        <source>Phone Num</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Jelszó</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Jelszó újra</translation>
    </message>
    <message>
        <source>Msg Code</source>
        <translation>Kód</translation>
    </message>
    <message>
        <source>Get Verify Code</source>
        <translation>Kód kérése</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Regisztráció</translation>
    </message>
    <message>
        <source>MailRegister</source>
        <translation>E-mailes regisztráció</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Vissza a</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>belépéshez</translation>
    </message>
    <message>
        <source>Please input the phone number</source>
        <translation>Telefonszáma</translation>
    </message>
    <message>
        <source>Please input 6~15 char password</source>
        <translation>6–15 karakteres jelszó</translation>
    </message>
    <message>
        <source>Please input the password again</source>
        <translation>Jelszó még egyszer</translation>
    </message>
    <message>
        <source>Please input the verify code</source>
        <translation>Ellenőrző kód</translation>
    </message>
    <message>
        <source>Please input your Email</source>
        <translation>E-mail címe</translation>
    </message>
    <message>
        <source>Mobile phone cant&apos;t be empty!</source>
        <translation>A telefonszám nem lehet üres!</translation>
    </message>
    <message>
        <source>Please choose your country!</source>
        <translation>Válasszon országot!</translation>
    </message>
    <message>
        <source>Mobile phone number has been in existence!</source>
        <translation>Ez a telefonszám már regisztrált!</translation>
    </message>
    <message>
        <source>Email cannot be empty!</source>
        <translation>Az e-mail cím nem lehet üres!</translation>
    </message>
    <message>
        <source>Email is wrong!</source>
        <translation>Hibás e-mail cím!</translation>
    </message>
    <message>
        <source>Email has been in existence!</source>
        <translation>Ez az e-mail cím már regisztrált!</translation>
    </message>
    <message>
        <source>Request connection failure!</source>
        <translation>A kapcsolódás nem sikerült!</translation>
    </message>
    <message>
        <source>The request didn&apos;t respond!</source>
        <translation>A kérésre nem jött válasz!</translation>
    </message>
    <message>
        <source>Unknown Error!</source>
        <translation>Ismeretlen hiba!</translation>
    </message>
    <message>
        <source>Incorrect password!</source>
        <translation>Hibás jelszó!</translation>
    </message>
    <message>
        <source>Please enter 15 to 6 bit password!</source>
        <translation>6–15 karakteres jelszót adjon meg!</translation>
    </message>
    <message>
        <source>Password may not contain characters other than letters or Numbers!</source>
        <translation>A jelszó csak betűt és számot tartalmazhat!</translation>
    </message>
    <message>
        <source>The two passwords are not identical!</source>
        <translation>A két jelszó nem egyezik!</translation>
    </message>
    <message>
        <source>Please Enter Verification code error</source>
        <translation>Hibás ellenőrző kódot adott meg</translation>
    </message>
    <message>
        <source>Verification code error</source>
        <translation>Hibás ellenőrző kód</translation>
    </message>
    <message>
        <source>message is sending to your phone</source>
        <translation>Az SMS úton van a telefonjára</translation>
    </message>
    <message>
        <source>Message authentication code sent failure</source>
        <translation>Az ellenőrző kód küldése nem sikerült</translation>
    </message>
    <message>
        <source>Register successful</source>
        <translation>Sikeres regisztráció</translation>
    </message>
    <message>
        <source>Mobile phone number has been in existence</source>
        <translation>Ez a telefonszám már regisztrált</translation>
    </message>
    <message>
        <source>Mail Account has been in existence</source>
        <translation>Ez az e-mail fiók már regisztrált</translation>
    </message>
    <message>
        <source>Request connection failure</source>
        <translation>A kapcsolódás nem sikerült</translation>
    </message>
    <message>
        <source>The request didn&apos;t respond</source>
        <translation>A kérésre nem jött válasz</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>Ismeretlen hiba</translation>
    </message>
    <message>
        <source>Register Failed!</source>
        <translation>A regisztráció nem sikerült!</translation>
    </message>
    <message>
        <source>Register Success! Go To Login?</source>
        <translation>Sikeres regisztráció! Belép most?</translation>
    </message>
</context>
<context>
    <name>loginLibMgr</name>
    <message>
        <source>the request could not be signed (the signing key is missing or not valid)</source>
        <translation>a kérés nem írható alá (az aláírókulcs hiányzik vagy érvénytelen)</translation>
    </message>
    <message>
        <source>the server&apos;s answer could not be read: it is empty</source>
        <translation>a kiszolgáló válasza nem olvasható: üres</translation>
    </message>
    <message>
        <source>the server&apos;s answer could not be read: it is not a JSON object</source>
        <translation>a kiszolgáló válasza nem olvasható: nem JSON-objektum</translation>
    </message>
    <message>
        <source>the server&apos;s answer could not be read: a member is missing or has the wrong type</source>
        <translation>a kiszolgáló válasza nem olvasható: egy tag hiányzik vagy rossz típusú</translation>
    </message>
</context>
</TS>
