// The save record classes as the game's own code declares them; compiled into
// an assembly named Assembly-CSharp so that BinaryFormatter names them as the
// game does.
using System;

namespace Vesk.Json.Entity
{
    public enum PopLevel
    {
        LV1 = 1,
        LV2 = 2,
        LV3 = 3,
        LV4 = 4,
    }
}

namespace Vesk.SaveData.Entity
{
    [Serializable]
    public struct Guchi
    {
        public int catchedCount;
        public bool isRead;
        public bool isReadOnDiary;
    }

    [Serializable]
    public struct Guest
    {
        public int catchedCount;
        public bool isRead;
        public bool isCompleted;
        public bool isEventShown;
    }

    [Serializable]
    public struct Balloon
    {
        public int guestId;
        public int guchiId;
        public float totalTime;
        public int price;
        public float posX;
        public float posY;
    }

    [Serializable]
    public class GuestSeta
    {
        public int Id = -1;
        public int Energy;
        public int Pop;
        public int Collection;
        public int Charge;
        public float WaitingTime;
        public float StayTime;
        public bool IsFirstGuchiPop = true;
        public int ExitEventGuchiId = -1;
        public Vesk.Json.Entity.PopLevel FeelLv = Vesk.Json.Entity.PopLevel.LV1;
    }
}
